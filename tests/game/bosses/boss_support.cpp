/*
 * Builds a small running scene in which bosses can fight without the full game. The constructor
 * sets up the controllers, the object pools, the spawner with its roster, and the player; boss()
 * then adds sleeping bosses under that roster. build() must come after them, as it settles the
 * scene and clears the stop flags, and fighting() wakes one boss and puts it in place. From there
 * tests advance the engine frame by frame and learn what was fired by looking at which pooled
 * objects are active.
 */
#include "boss_support.h"

#include <cmath>

#include "game/bosses/gun_script.h"
#include "game/bosses/mine_controller.h"
#include "game/road/river_script.h"
#include "game/traffic/traffic_car_particle.h"
#include "platform/animation/animator.h"
#include "platform/physics/box_shape.h"
#include "platform/physics/circle_shape.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/sprite_renderer.h"

namespace game::testing {

using platform::SceneObject;

namespace {

// The tag is captured by value because the template is stored in a pool and called after this
// function has returned. The object gets no component, so a bullet made from it stays where it was
// spawned.
platform::Template plain(std::string tag) {
  return [tag](platform::Scene& s, SceneObject* parent) -> SceneObject& {
    SceneObject& o = s.create(tag, parent);
    o.tag = tag;
    return o;
  };
}

// Holds the parameters with a single empty state and no transitions, so a test can read back what
// a gun set without an animation playing. Each call makes a new controller.
std::shared_ptr<platform::AnimatorController> gunAnimator() {
  auto c = std::make_shared<platform::AnimatorController>();
  c->addTrigger("Shot").addTrigger("ShotFast1").addBool("ShootingFast");
  c->emptyState("Idle");
  return c;
}

}  // namespace

BossWorld::BossWorld() {
  platform::Scene& s = engine.scene();
  SceneObject& c = addControllers(s);
  onboarding = c.add<OnboardingController>();
  spawner = c.add<EnemySpawner>();
  flatGunDamage();
  road = s.create("Road").add<SpawnRoad>();
  road->River = "River";
  pooler = s.create("Pooler").add<ObjectPooler>();
  pooler->pools = {
      {"EnemyShot1", plain("EnemyBullet"), 40},
      {"EnemyShot4", plain("EnemySide"), 20},
      {"Mine",
       [](platform::Scene& sc, SceneObject* parent) -> SceneObject& {
         SceneObject& o = sc.create("Mine", parent);
         o.tag = "Mine";
         o.add<platform::Rigidbody>()->setBodyType(platform::BodyType::Kinematic);
         auto* shape = o.add<platform::CircleShape>();
         shape->radius = 0.25f;
         shape->isTrigger = true;
         o.add<MineController>();
         return o;
       },
       12},
      {"TrafficParticle",
       [](platform::Scene& sc, SceneObject* parent) -> SceneObject& {
         SceneObject& o = sc.create("TrafficParticle", parent);
         o.add<TrafficCarParticle>();
         return o;
       },
       2},
      {"River",
       [](platform::Scene& sc, SceneObject* parent) -> SceneObject& {
         SceneObject& o = sc.create("River", parent);
         o.add<RiverScript>();
         return o;
       },
       1},
  };
  roster = &s.create("Bosses");
  spawner->EnemyParent = roster;
  spawner->DistancesToBoss.assign(20, 2.0f);
  // Every entry is different and ends in its own index, 66 and 26000 for index 6, so a value seen
  // on a boss tells which entry it came from.
  spawner->EndlessBossDamage = {0, 61, 62, 63, 64, 65, 66};
  spawner->EndlessBossHealth = {0, 21000, 22000, 23000, 24000, 25000, 26000};

  player = &addPlayer(s, "Player", {3, -4, 0});
}

SceneObject& BossWorld::boss(const BossMake& make, SceneObject* parent) {
  platform::Scene& s = engine.scene();
  SceneObject& o = s.create(make.kind + std::to_string(make.level), parent ? parent : roster);
  o.tag = make.kind;
  o.transform.localPosition = EnemyController::kWaitingPlace;
  SceneObject& bar = s.create("Bar", &o);
  bar.add<platform::SpriteRenderer>();
  auto* e = o.add<EnemyController>();
  e->enemyLevel = make.level;
  e->health = make.health;
  e->healthUI = &bar;
  e->startColor = platform::Color{0, 1, 0, 1};
  e->halfHealth = platform::Color{1, 0, 0, 1};
  e->Shoot = true;
  for (int i = 0; i < make.guns; ++i) {
    SceneObject& gun = s.create("Gun" + std::to_string(i), &o);
    gun.transform.localPosition = {static_cast<float>(i), 0, 0};  // a gun is told by where its bullets start
    SceneObject& muzzle = s.create("Muzzle", &gun);
    auto* g = gun.add<GunScript>();
    g->BulletSpawnPlace1 = &muzzle;
    gun.add<platform::Animator>()->controller = gunAnimator();
    e->guns.push_back(&gun);
  }
  for (int i = 0; i < make.mineDrops; ++i) {
    SceneObject& point = s.create("MinePoint", &o);
    point.transform.localPosition = {static_cast<float>(i) - 0.5f, -2, 0};
    e->MineSpawnPlace.push_back(&point);
  }
  SceneObject& smoke = s.create("Smoke", &o);
  SceneObject& fire = s.create("Fire", &o);
  smoke.SetActive(false);
  fire.SetActive(false);
  e->smoke = &smoke;
  e->furnace = &fire;
  o.add<platform::Rigidbody>()->setBodyType(platform::BodyType::Kinematic);
  auto* shape = o.add<platform::BoxShape>();
  shape->size = {2, 3};
  shape->isTrigger = true;
  // Switched off last, once all parts are attached; it stays asleep until something activates it,
  // as fighting() does.
  o.SetActive(false);
  return o;
}

void BossWorld::build() {
  engine.scene().flush();
  engine.runFrames(1);
  // Cleared after the first frame, so a flag set during start-up does not carry into the test.
  stop->Stop = false;
  stop->End = false;
}

EnemyController& BossWorld::fighting(SceneObject& boss, platform::Vec3 at) {
  boss.SetActive(true);
  boss.transform.setPosition(at);
  auto* e = boss.get<EnemyController>();
  e->SetYPostion();
  engine.runFrames(1);  // its first frame, then in its row: it can be hit from here
  return *e;
}

std::vector<int> BossWorld::firedGuns(EnemyController& boss, int shots, int limit) {
  std::vector<int> guns;
  // The queue turns as it hands bullets out: hold on to the objects themselves.
  std::vector<SceneObject*> bullets(pooler->queue("EnemyShot1")->begin(), pooler->queue("EnemyShot1")->end());
  // The limit ends the wait when a boss does not fire; the list then comes back short and a
  // comparison with the expected order fails instead of hanging.
  for (int f = 0; f < limit && static_cast<int>(guns.size()) < shots; ++f) {
    engine.runFrames(1);
    for (SceneObject* b : bullets) {
      if (!b->activeSelf()) continue;
      // Guns stand one unit apart from the boss's own x, so a bullet at 5 from a boss at 3 came
      // from gun 2. Rounding absorbs small errors; a sideways shift of half a unit would name the
      // wrong gun.
      guns.push_back(static_cast<int>(std::lround(b->transform.position().x - boss.transform().position().x)));
      // Spent at once, so the pool never runs dry under a long pattern.
      b->SetActive(false);
    }
  }
  return guns;
}

int BossWorld::activeOf(const std::string& tag) const {
  // The qualified name is needed: inside the class, plain activeOf finds this member and hides the
  // free function.
  return static_cast<int>(game::testing::activeOf(*pooler, tag).size());
}

}  // namespace game::testing
