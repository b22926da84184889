// The player's guns and rockets, and the bullets that hit the player's car.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/audio/button_click.h"
#include "game/audio/explosion_sound.h"
#include "game/audio/player_shot.h"
#include "game/bosses/enemy_controller.h"
#include "game/bosses/enemy_spawner.h"
#include "game/flow/health_controller.h"
#include "game/flow/score_controller.h"
#include "game/flow/stop_controller.h"
#include "game/player/car_change_controller.h"
#include "game/player/car_rocket.h"
#include "game/player/car_shot.h"
#include "game/player/car_spawn_bullet.h"
#include "game/powerups/power_up_controller.h"
#include "game/progress/onboarding_controller.h"
#include "game/road/object_pooler.h"
#include "game/road/spawn_road.h"
#include "game/shop/shop_controller.h"
#include "game/traffic/traffic_car_health.h"
#include "platform/app/engine.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/physics/box_shape.h"
#include "platform/physics/circle_shape.h"
#include "platform/physics/rigidbody.h"

namespace game {
namespace {

using platform::Quat;
using platform::SceneObject;
using platform::Vec3;

// Returns a recipe that the pool runs to build its objects. The tag pointer is captured as it is,
// so it must outlive the pool; string literals do. Later tests rely on the numbers set here:
// bullets fly at 10 units a second and a rocket goes off after 1 s.
platform::Template projectile(const char* tag, bool rocket) {
  return [tag, rocket](platform::Scene& s, SceneObject* parent) -> SceneObject& {
    SceneObject& o = s.create(tag, parent);
    o.tag = tag;
    o.add<platform::Rigidbody>()->setBodyType(platform::BodyType::Kinematic);
    auto* shape = o.add<platform::CircleShape>();
    shape->radius = 0.1f;
    shape->isTrigger = true;
    if (rocket)
      o.add<CarRocket>()->ExplosionDelay = 1;
    else
      o.add<CarShot>()->speed = 10;
    return o;
  };
}

// One physics step per frame, the controllers the guns read, pools of bullets and rockets, and a
// car with a main gun whose three muzzle sets hold 1, 3 and 5 barrels and a side gun with two.
struct Guns : ::testing::Test {
  // A frame lasts exactly one physics step of 0.02 s, so frame counts convert directly into time:
  // 50 frames are one second.
  platform::Engine engine{platform::EngineConfig{.frameTime = 0.02f, .echoLog = false}};
  platform::Scene& scene = engine.scene();
  SceneObject& c = scene.create("Controllers");
  StopController* stop = c.add<StopController>();
  ScoreController* score = c.add<ScoreController>();
  PowerUpController* powerUps = c.add<PowerUpController>();
  OnboardingController* onboarding = c.add<OnboardingController>();
  HealthController* health = c.add<HealthController>();
  CarChangeController* cars = c.add<CarChangeController>();
  EnemySpawner* bosses = c.add<EnemySpawner>();
  ShopController* shop = c.add<ShopController>();
  SceneObject& sounds = scene.create("Sounds");
  SceneObject& poolObject = scene.create("Pooler");
  ObjectPooler* pooler = poolObject.add<ObjectPooler>();
  SceneObject& car = scene.create("Car");
  SceneObject& gunObject = scene.create("MainGun", &car);
  CarSpawnBullet* gun = gunObject.add<CarSpawnBullet>();
  SceneObject& sideObject = scene.create("SideGuns", &car);
  CarSpawnBullet* sideGun = sideObject.add<CarSpawnBullet>();

  Guns() {
    stop->End = false;
    // Zero bonuses leave the plain interval of 0.5 s between volleys until a test sets its own
    // value in fireSpeedBase[0].
    shop->fireSpeedBase = {0, 0, 0, 0, 0};
    shop->fireSpeedBonus = std::vector<float>(11, 0);
    sounds.add<platform::AudioSource>();
    auto* shot = sounds.add<PlayerShot>();
    // The tests observe shots and blasts by counting plays of these clips by name, so the names
    // must match the ones passed to playCount.
    shot->gunShot = engine.audio().clip("GunShot");
    sounds.add<ExplosionSound>()->ExplosionsNormal = {engine.audio().clip("ExplosionNormal1")};
    // The first value is the pool's name, used for spawning and lookup, and differs from the
    // object's tag: "bullet1" holds objects tagged "Bullet". The rocket pool is kept at two so
    // that a test can run it dry.
    pooler->pools = {{"bullet1", projectile("Bullet", false), 40},
                     {"bulletSide", projectile("Bullet-side", false), 10},
                     {"PlayerRocket", projectile("PlayerRocket", true), 2}};
    car.tag = "Player";
    car.transform.localPosition = {3, -4.5f, 0};
    gunObject.tag = "MainGun";
    gunObject.transform.localPosition = {0, 0.8f, 0};
    gun->BulletSpawn1 = muzzles(gunObject, "a", {0});
    gun->BulletSpawn2 = muzzles(gunObject, "b", {-10, 0, 10});
    gun->BulletSpawn3 = muzzles(gunObject, "c", {-20, -10, 0, 10, 20});
    gun->playSound = true;
    sideGun->side = true;
    sideGun->bulletName = "bulletSide";
    sideGun->BulletSpawn1 = muzzles(sideObject, "s", {-15, 15});
    // Gives the components their first frame, in which the shop changes the stop flags, so the
    // flags can only be cleared for good afterwards.
    engine.runFrames(1);
    stop->End = false;  // the shop's first frame entered the shop state
    stop->Stop = false;
  }

  // Places the barrels 0.15 apart from x -0.3, so five of them end at 0.3. They are returned in
  // the order of the tilts, which lets a test match bullet i to muzzle i.
  std::vector<SceneObject*> muzzles(SceneObject& parent, const char* name, std::vector<float> tilts) {
    std::vector<SceneObject*> out;
    float x = -0.3f;
    for (float tilt : tilts) {
      SceneObject& m = scene.create(name, &parent);
      m.transform.localPosition = {x, 0.2f, 0};
      m.transform.setLocalEulerZ(tilt);
      x += 0.15f;
      out.push_back(&m);
    }
    return out;
  }
  // Takes a pool name, not an object tag, and it must be one of the pools set up in the
  // constructor, since the queue is dereferenced directly. The result keeps the queue's order,
  // which the barrel test compares index by index with the muzzles.
  std::vector<SceneObject*> live(const char* tag) const {
    std::vector<SceneObject*> out;
    for (SceneObject* o : *pooler->queue(tag))
      if (o->activeSelf()) out.push_back(o);
    return out;
  }
  // Puts projectiles from earlier volleys back, so that live afterwards counts just the ones fired
  // by the call under test.
  void clear() {
    for (const char* tag : {"bullet1", "bulletSide", "PlayerRocket"}) pooler->DeactivateAllOfType(tag);
  }
  // Steps (from now) at which the main gun fired, over `steps` steps.
  std::vector<int> volleySteps(int steps) {
    std::vector<int> at;
    // Counts shot sounds instead of bullets. Only the main gun has playSound switched on here, so
    // the side guns' volleys do not show up.
    const int before = engine.audio().playCount("GunShot");
    int count = before;
    for (int i = 1; i <= steps; ++i) {
      engine.runFrames(1);
      const int now = engine.audio().playCount("GunShot");
      if (now != count) at.push_back(i);
      count = now;
    }
    return at;
  }
};

// The bonus is in percent and shortens the 0.5 s interval: 60 leaves 0.5 * 0.4 = 0.2 s, which is
// 10 steps, the same as a bonus of 20 with rapid shot.
struct Timing {
  float bonus;
  bool rapid;
  int stepsBetween;
};

// Guns is already a Test, so the parameter comes from WithParamInterface; TestWithParam would
// bring in a second Test base.
class VolleyTiming : public Guns, public ::testing::WithParamInterface<Timing> {};

TEST_P(VolleyTiming, TheIntervalShrinksWithTheFireRateBonusAndHalvesUnderRapidShot) {
  shop->fireSpeedBase[0] = GetParam().bonus;
  powerUps->rapidShot = GetParam().rapid;
  const std::vector<int> at = volleySteps(120);
  ASSERT_GE(at.size(), 3u);
  // Compares the gaps between volleys and not their absolute steps, because the gun's timer has
  // already been running since the fixture's first frame.
  for (std::size_t i = 1; i < at.size(); ++i) EXPECT_EQ(at[i] - at[i - 1], GetParam().stepsBetween) << i;
}

// 0.5 s is 25 steps of 0.02 s; a bonus of 20 percent makes it 0.4 s, a rapid shot half of that.
INSTANTIATE_TEST_SUITE_P(Table, VolleyTiming,
                         ::testing::Values(Timing{0, false, 25}, Timing{20, false, 20}, Timing{20, true, 10},
                                           Timing{60, false, 10}));

TEST_F(Guns, TheLaserSilencesTheGunsAndHoldsTheirTimerButRocketsKeepComing) {
  shop->fireSpeedBase[0] = 20;            // a volley every 20 steps
  ASSERT_EQ(volleySteps(25).size(), 1u);  // fired at step 20 of these; 5 steps towards the next
  powerUps->laser = true;
  powerUps->rockets = 2;
  // 150 steps are 3 s: enough for seven volleys if the laser did not hold the guns, and for one
  // rocket at 2 s but not a second at 4 s.
  EXPECT_TRUE(volleySteps(150).empty());
  EXPECT_EQ(powerUps->rockets, 1) << "a rocket every 2 s, laser or not";
  powerUps->laser = false;
  powerUps->rockets = 0;
  EXPECT_EQ(volleySteps(20), std::vector<int>{15});  // the 5 steps before the laser still count
}

// The set names the muzzle list expected at that gun level: 'a' up to level 3, 'b' from 4 to 7,
// 'c' from 8. The table tests both sides of each switch, 3 and 4 as well as 7 and 8.
struct Barrels {
  int gunLevel;
  char set;
  int count;
};

class BarrelsByLevel : public Guns, public ::testing::WithParamInterface<Barrels> {};

TEST_P(BarrelsByLevel, MoreBarrelsAsTheGunGrowsEachAimedByItsMuzzle) {
  shop->gun = GetParam().gunLevel;
  clear();
  gun->SpawnBullet();
  const std::vector<SceneObject*> bullets = live("bullet1");
  ASSERT_EQ(static_cast<int>(bullets.size()), GetParam().count);
  const std::vector<SceneObject*>& set = GetParam().set == 'a'   ? gun->BulletSpawn1
                                         : GetParam().set == 'b' ? gun->BulletSpawn2
                                                                 : gun->BulletSpawn3;
  for (std::size_t i = 0; i < bullets.size(); ++i) {
    const Vec3 at = bullets[i]->transform.position();
    // World position, summed over car, gun and muzzle: the single barrel of set 'a' sits at x 3 -
    // 0.3 = 2.7 and y -4.5 + 0.8 + 0.2 = -3.5.
    const Vec3 muzzle = set[i]->transform.position();
    EXPECT_NEAR(at.x, muzzle.x, 1e-5f);
    EXPECT_NEAR(at.y, muzzle.y, 1e-5f);
    // The small gun fires straight along itself; the bigger ones fan out along their muzzles.
    const float expected = GetParam().set == 'a' ? gunObject.transform.localEulerZ() : set[i]->transform.localEulerZ();
    EXPECT_NEAR(bullets[i]->transform.eulerZ(), expected, 1e-3f);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, BarrelsByLevel,
                         ::testing::Values(Barrels{0, 'a', 1}, Barrels{3, 'a', 1}, Barrels{4, 'b', 3},
                                           Barrels{7, 'b', 3}, Barrels{8, 'c', 5}, Barrels{10, 'c', 5}));

TEST_F(Guns, SideGunsFireOneBulletEachVolleyAndTwoOnTheFifthCar) {
  for (int car = 0; car < 5; ++car) {
    // The index counts from 0, so the fifth car is 4. The other cars use just the first of the two
    // side muzzles.
    cars->actualCar = car;
    clear();
    sideGun->SpawnBullet();
    const std::vector<SceneObject*> bullets = live("bulletSide");
    ASSERT_EQ(bullets.size(), car == 4 ? 2u : 1u) << car;
    // Aimed by the muzzle's world rotation.
    EXPECT_NEAR(bullets[0]->transform.eulerZ(), sideGun->BulletSpawn1[0]->transform.eulerZ(), 1e-3f);
  }
}

TEST_F(Guns, NothingFiresOnceTheRunHasEnded) {
  stop->End = true;
  powerUps->rockets = 3;
  // 200 steps are 4 s, time for several volleys and a rocket if the guns were still running.
  EXPECT_TRUE(volleySteps(200).empty());
  // The power-up controller ends the charges itself while the run is over; the gun must not spend one.
  powerUps->rockets = 3;
  // Called directly, past the timers, to show that the spawn methods check for the end of the run
  // themselves.
  gun->SpawnBullet();
  gun->SpawnRocket();
  EXPECT_TRUE(live("bullet1").empty());
  EXPECT_TRUE(live("PlayerRocket").empty());
  EXPECT_EQ(powerUps->rockets, 3);
}

TEST_F(Guns, ARocketUsesAChargeOnlyWhenThePoolHasOne) {
  powerUps->rockets = 3;
  gun->SpawnRocket();
  gun->SpawnRocket();
  // The charge may only be taken once the pool has handed over a rocket. Taking it first would
  // leave 0 here, with a charge lost for nothing.
  gun->SpawnRocket();  // the pool's two rockets are both in flight
  EXPECT_EQ(live("PlayerRocket").size(), 2u);
  EXPECT_EQ(powerUps->rockets, 1);
}

TEST_F(Guns, BulletsFlyAlongTheirMuzzleAndLeaveAtTheEdgesOfPlay) {
  SceneObject* up = pooler->SpawnFromPool("bullet1", {3, 0, 0}, Quat{});
  // A turn of 90 degrees points the bullet towards negative x, so after 0.2 s it has gone from 3
  // to 1.
  SceneObject* left = pooler->SpawnFromPool("bullet1", {3, 0, 0}, Quat::fromEulerZ(90));
  engine.runFrames(10);  // 0.2 s at 10 units a second
  EXPECT_NEAR(up->transform.position().y, 2, 1e-4f);
  EXPECT_NEAR(left->transform.position().x, 1, 1e-4f);
  // Another 1.2 s adds 12 units, which would put the bullets at y 14 and x -11, so each must have
  // been switched off on its way.
  engine.runFrames(60);  // past x = -5 and y = 12 both
  EXPECT_FALSE(left->activeSelf());
  EXPECT_FALSE(up->activeSelf());
}

TEST_F(Guns, ATimedRocketExplodesInPlaceThenDriftsDownWithTheRoad) {
  SceneObject& road = scene.create("Road");
  auto* spawnRoad = road.add<SpawnRoad>();
  spawnRoad->speed = 8;
  powerUps->rockets = 1;
  gun->SpawnRocket();
  SceneObject* rocket = live("PlayerRocket").at(0);
  auto* r = rocket->get<CarRocket>();
  const float launchY = rocket->transform.position().y;
  // 49 steps are 0.98 s, just short of the 1 s delay, and the two steps after them carry the
  // rocket past it.
  engine.runFrames(49);
  EXPECT_FALSE(r->exploded);
  engine.runFrames(2);  // the delay of 1 s runs out
  ASSERT_TRUE(r->exploded);
  const float blastY = rocket->transform.position().y;
  // The rocket covers 0.1 units per step, so the tolerance allows for the blast falling a step
  // early or late.
  EXPECT_NEAR(blastY - launchY, 5 * 1.0f, 0.15f);  // flown 1 s at 5 units a second
  engine.runFrames(10);
  // Once exploded, the rocket moves at the road's speed: 8 * 0.2 s = 1.6 units down. Nitro raises
  // that to 12, another 2.4 units, and Stop holds it in place.
  EXPECT_NEAR(rocket->transform.position().y, blastY - 8 * 0.2f, 1e-3f);
  powerUps->nitro = true;  // the road runs half as fast again under nitro
  engine.runFrames(10);
  EXPECT_NEAR(rocket->transform.position().y, blastY - 8 * 0.2f - 12 * 0.2f, 1e-3f);
  powerUps->nitro = false;
  stop->Stop = true;
  engine.runFrames(10);
  EXPECT_NEAR(rocket->transform.position().y, blastY - 8 * 0.2f - 12 * 0.2f, 1e-3f);
}

TEST_F(Guns, ARocketExplodesOnceAndAReusedOneFliesAgain) {
  SceneObject* rocket = pooler->SpawnFromPool("PlayerRocket", {3, 0, 0}, Quat{});
  auto* r = rocket->get<CarRocket>();
  // Shot is what arms a rocket and clears exploded, so it has to follow each spawn; without it a
  // reused rocket would still count as gone off.
  r->Shot();
  r->Explode();
  EXPECT_TRUE(r->exploded);
  r->Explode();  // a second car touching it changes nothing
  EXPECT_EQ(engine.audio().playCount("ExplosionNormal1"), 1);
  r->Shot();  // handed out again
  EXPECT_FALSE(r->exploded);
  score->distance = 30;
  // Damage follows traffic car health at the distance driven, plus 20. At distance 30 that health
  // is 360, which gives the 380 below.
  EXPECT_EQ(r->GetDamage(), TrafficCarHealth::GetCarHeath(30) + 20);
  EXPECT_EQ(r->GetDamage(), 380);
}

TEST_F(Guns, ARocketThatLeavesBeforeItsTimeNeverGoesOffUnseen) {
  // From y 10 at 5 units a second the rocket passes y 12 after 20 steps, before its 1 s delay is
  // over.
  SceneObject* rocket = pooler->SpawnFromPool("PlayerRocket", {3, 10, 0}, Quat{});
  auto* r = rocket->get<CarRocket>();
  r->Shot();
  engine.runFrames(30);  // past y = 12 in 0.4 s
  ASSERT_FALSE(rocket->activeSelf());
  // 90 steps in all are 1.8 s, well past the delay, so a timer still running on the pooled rocket
  // would have set it off by now.
  engine.runFrames(60);
  EXPECT_FALSE(r->exploded);
}

// ---------------------------------------------------------------- bullets that hit the player

struct PoliceDamage {
  int level, damage;
};

class PoliceBullet : public ::testing::TestWithParam<PoliceDamage> {};

// The table fits 5 + 3 * (level / 2) in whole numbers: level 3 gives 8, level 10 gives 20, level
// 259 gives 392. Level 260 reaches 395, and level 5000 shows that it stays there.
TEST_P(PoliceBullet, GrowsWithTheLevelAndStopsAt395) {
  EXPECT_EQ(CarShot::getPoliceBulletDamage(static_cast<float>(GetParam().level)), GetParam().damage);
}

INSTANTIATE_TEST_SUITE_P(Table, PoliceBullet,
                         ::testing::Values(PoliceDamage{1, 5}, PoliceDamage{2, 8}, PoliceDamage{3, 8},
                                           PoliceDamage{10, 20}, PoliceDamage{259, 392}, PoliceDamage{260, 395},
                                           PoliceDamage{5000, 395}));

// The 40 is the boss's damage and the 20 is the police bullet's at level 10. Before onboarding an
// "EnemyBullet" costs 5000, while "EnemySide" still costs 40. The player's own "Bullet" does
// nothing to the car.
struct Hit {
  const char* tag;
  bool nitro;
  int onboarded;
  int damage;  // -1: the bullet passes through
};

class PlayerHit : public Guns, public ::testing::WithParamInterface<Hit> {
 protected:
  // Runs after the Guns constructor, so the car gets its body and shape late and needs the extra
  // frame at the end. BossFight has to be on, or the boss's bullets would vanish before they hit,
  // and health is set high enough to survive the 5000 case.
  void SetUp() override {
    car.add<platform::Rigidbody>()->setBodyType(platform::BodyType::Kinematic);
    car.add<platform::BoxShape>()->isTrigger = true;
    SceneObject& boss = scene.create("Boss");
    boss.add<EnemyController>()->damage = 40;
    bosses->actualBoss = &boss;
    auto* click = sounds.add<ButtonClick>();
    click->playerHit = engine.audio().clip("PlayerHit");
    stop->BossFight = true;
    score->level = 10;
    health->health = 10000;
    engine.runFrames(1);
  }
};

TEST_P(PlayerHit, EnemyAndPoliceBulletsHurtTheCarUnlessNitroRuns) {
  onboarding->Onboarded = GetParam().onboarded;
  powerUps->nitro = GetParam().nitro;
  SceneObject& bullet = scene.create("bullet");
  bullet.tag = GetParam().tag;
  // Starts just above the car, so that contact comes within the two frames run below.
  bullet.transform.localPosition = car.transform.position() + Vec3{0, 0.5f, 0};
  bullet.transform.setLocalEulerZ(180);  // aimed down at the car
  bullet.add<platform::Rigidbody>()->setBodyType(platform::BodyType::Kinematic);
  bullet.add<platform::CircleShape>()->isTrigger = true;
  bullet.add<CarShot>();
  engine.runFrames(2);
  // A damage of -1 means no hit: health stays at 10000, the bullet is still active and no sound
  // plays. A hit reverses all three.
  const bool hurts = GetParam().damage >= 0;
  EXPECT_EQ(health->health, 10000 - (hurts ? GetParam().damage : 0));
  EXPECT_EQ(bullet.activeSelf(), !hurts);
  EXPECT_EQ(engine.audio().playCount("PlayerHit"), hurts ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Table, PlayerHit,
                         ::testing::Values(Hit{"EnemyBullet", false, 1, 40}, Hit{"EnemyBullet", false, 0, 5000},
                                           Hit{"EnemySide", false, 0, 40}, Hit{"PoliceBullet", false, 1, 20},
                                           Hit{"EnemyBullet", true, 1, -1}, Hit{"PoliceBullet", true, 1, -1},
                                           Hit{"Bullet", false, 1, -1}));

// The bullets differ only in their tag, so the tag alone decides which one goes. The first frame,
// with the fight on, shows that the boss's bullet is not simply removed at once.
TEST_F(Guns, BossBulletsVanishWhenTheFightEndsButPoliceBulletsFlyOn) {
  SceneObject& boss = scene.create("b");
  SceneObject& police = scene.create("p");
  boss.tag = "EnemySide";
  police.tag = "PoliceBullet";
  boss.add<CarShot>();
  police.add<CarShot>();
  stop->BossFight = true;
  engine.runFrames(1);
  EXPECT_TRUE(boss.activeSelf());
  stop->BossFight = false;
  engine.runFrames(1);
  EXPECT_FALSE(boss.activeSelf());
  EXPECT_TRUE(police.activeSelf());
}

}  // namespace
}  // namespace game
