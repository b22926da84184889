// How traffic moves, bursts and shoots.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/traffic/police_shoot.h"
#include "game/traffic/traffic_car_particle.h"
#include "game/traffic/traffic_car_script.h"
#include "platform/physics/rigidbody.h"
#include "traffic_support.h"

namespace game {
namespace {

using platform::SceneObject;
using platform::Vec3;
using testing::TrafficFixture;
using testing::TrafficWorld;

TEST(TrafficMotion, DrivingCarsAndWrecksMoveByTheRunState) {
  struct Case {
    const char* what;
    bool wreck, nitro, ended, stopped;
    float speed;  // world units per second down the screen; the road runs at 8
  };
  // Against the plain speeds of 4 and 8, nitro multiplies driving by 1.8 and wrecks by 1.5, and
  // the end of the run leaves 0.5 and 0.2 of them: 4 * 1.8 = 7.2 and 8 * 0.2 = 1.6.
  const Case cases[] = {
      {"driving", false, false, false, false, 4},
      {"driving on nitro", false, true, false, false, 7.2f},
      {"driving, run over", false, false, true, false, 2},
      {"driving ignores Stop", false, false, false, true, 4},
      {"wreck", true, false, false, false, 8},
      {"wreck on nitro", true, true, false, false, 12},
      {"wreck, run over", true, false, true, false, 1.6f},
      {"wreck, world stopped", true, false, false, true, 0},
  };
  for (const Case& c : cases) {
    // A fresh world per row, so that End, Stop and nitro from one row cannot reach the next.
    TrafficWorld w;
    w.build();
    TrafficCarHealth& car = w.spawnVehicle("BasicTrafficCar", {3, 5, 0});
    // Setting the flag directly gives the wreck's motion without the drop and burst that a real
    // death brings.
    car.deathRoad = c.wreck;
    w.powerUps->nitro = c.nitro;
    w.stop->End = c.ended;
    // Stop clears the spawner's traffic each step; this car rides outside it to show its own move.
    car.object().transform.SetParent(nullptr);
    w.stop->Stop = c.stopped;
    w.step(10);
    // Ten steps of 0.02 s are 0.2 s, so a car at 4 units a second must have gone 0.8 down. Down is
    // negative y, hence start minus end.
    EXPECT_NEAR(5 - car.transform().position().y, c.speed * 0.2f, 1e-3f) << c.what;
    EXPECT_NEAR(car.transform().position().x, 3, 1e-5f) << c.what;
  }
}

TEST_F(TrafficFixture, VehiclesLeaveBelowTheScreenAndEarlyForAPowerUpFromAboveIt) {
  build();
  struct Case {
    const char* what;
    float y;
    bool laserFlag, nitroFlag;
    float laserTime, nitroTime;
    bool stays;
  };
  // The first car starts just above -12 and one step of 4 * 0.02 = 0.08 takes it to -12.03. The
  // other rows vary the height (14 against 13), the time left (2 s against 1 s) and whether the
  // running power-up matches the car's own flag.
  const Case cases[] = {
      {"below the screen", -11.95f, false, false, 0, 0, false},
      {"above the screen, laser on", 14, true, false, 2, 0, false},
      {"above the screen, laser nearly over", 14, true, false, 1, 0, true},
      {"on screen, laser on", 13, true, false, 2, 0, true},
      {"above the screen, nitro on", 14, false, true, 0, 2, false},
      {"nitro on but the car ignores nitro", 14, true, false, 0, 2, true},
  };
  for (const Case& c : cases) {
    TrafficCarHealth& car = spawnVehicle("BasicTrafficCar", {3, c.y, 0});
    auto* script = car.object().get<TrafficCarScript>();
    // Written after the spawn, so the row's flags replace whatever the new life chose.
    script->laser = c.laserFlag;
    script->nitro = c.nitroFlag;
    powerUps->laserTime = c.laserTime;
    powerUps->nitroTime = c.nitroTime;
    step();
    EXPECT_EQ(car.object().activeSelf(), c.stays) << c.what;
    // Cars that stayed go back as well, because six rows share a pool of 4.
    car.object().SetActive(false);
  }
}

TEST_F(TrafficFixture, PoliceFireFromEveryMuzzleOnlyAheadOfThePlayersRow) {
  build();
  // A police car with two muzzles angled outwards.
  TrafficCarHealth& car = spawnVehicle("Police", {3, 2, 0});
  car.object().transform.SetParent(nullptr);  // keep it where it is put
  // Otherwise the car would drive down at 4 units a second and cross the firing line by itself.
  car.object().get<TrafficCarScript>()->setEnabled(false);
  auto* gun = car.object().add<PoliceShoot>();
  gun->BulletType = "PoliceBullet";
  // Turned by 180 degrees a muzzle points straight down; 170 leans it to the left and 190 to the
  // right, matching the offsets of -0.3 and 0.3.
  for (float angle : {170.0f, 190.0f}) {
    SceneObject& muzzle = engine.scene().create("Muzzle", &car.object());
    muzzle.transform.localPosition = {angle < 180 ? -0.3f : 0.3f, -0.9f, 0};
    muzzle.transform.setLocalEulerZ(angle);
    gun->BulletSpawnPlace.push_back(&muzzle);
  }
  engine.scene().flush();
  // The counts below are differences from here, so bullets already active would not disturb them.
  const std::size_t before = active("PoliceBullet").size();

  engine.runSeconds(1.05);  // one volley a second
  std::vector<SceneObject*> shots = active("PoliceBullet");
  ASSERT_EQ(shots.size(), before + 2);
  // The last bullet comes from the second muzzle, at 3 + 0.3 = 3.3. Bullets of this pool have no
  // CarShot, so it still lies where it was fired.
  SceneObject* shot = shots.back();
  EXPECT_NEAR(shot->transform.position().x, 3.3f, 1e-4f);
  const Vec3 up = shot->transform.up();
  const Vec3 muzzleUp = gun->BulletSpawnPlace[1]->transform.up();
  EXPECT_NEAR(up.x, muzzleUp.x, 1e-4f);
  EXPECT_NEAR(up.y, muzzleUp.y, 1e-4f);
  EXPECT_LT(up.y, -0.9f);  // down the screen, at the player

  // Level with the player (below the firing line) it holds its fire; so it does after the run.
  car.object().transform.localPosition = {3, -6.6f, 0};
  // Long enough for two volleys at one a second, had the car been allowed to fire.
  engine.runSeconds(2.05);
  EXPECT_EQ(active("PoliceBullet").size(), before + 2);
  car.object().transform.localPosition = {3, 20, 0};  // far above the screen it fires
  // Set before any time passes at the new height, so the car gets no chance to shoot in between.
  stop->End = true;
  engine.runSeconds(2.05);
  EXPECT_EQ(active("PoliceBullet").size(), before + 2);
  stop->End = false;
  // The wait between volleys ran out while fire was held, so the next one leaves as soon as the
  // run is on again: 0.05 s is enough, and two muzzles bring the total to 4.
  engine.runSeconds(0.05);
  EXPECT_EQ(active("PoliceBullet").size(), before + 4);
}

TEST(PoliceFire, APoliceBulletHurtsThePlayerByTheLevel) {
  struct Case {
    int level;
    int damage;
  };
  // Levels 2 and 3 share 8 damage: it rises in bands, not with each level.
  for (const Case& c : {Case{1, 5}, Case{2, 8}, Case{3, 8}, Case{10, 20}}) {
    TrafficWorld w;
    w.build();
    w.score->level = c.level;
    // Far above any damage in the rows, so the full hit shows in what is left.
    w.health->health = 1000;
    TrafficCarHealth& car = w.spawnVehicle("Police", {3, 0, 0});
    car.object().transform.SetParent(nullptr);
    car.object().get<TrafficCarScript>()->setEnabled(false);
    auto* gun = car.object().add<PoliceShoot>();
    // The pool is named FlyingPoliceBullet, but its objects carry the tag PoliceBullet and a
    // CarShot of speed 8.
    gun->BulletType = "FlyingPoliceBullet";
    SceneObject& muzzle = w.engine.scene().create("Muzzle", &car.object());
    muzzle.transform.localPosition = {0, -0.9f, 0};
    muzzle.transform.setLocalEulerZ(180);
    gun->BulletSpawnPlace.push_back(&muzzle);
    w.engine.scene().flush();
    // From the muzzle at y -0.9 to the player at -8 are 7.1 units, about 0.89 s at speed 8. The
    // bullet arrives before 1.9 s, and the second volley, due at 2 s, stays out of the count.
    w.engine.runSeconds(1.9);  // one volley at 1 s, down 8 units to the player's car by 1.9 s
    EXPECT_EQ(w.health->health, 1000 - c.damage) << "level " << c.level;
  }
}

TEST(TrafficDebris, ABurstThrowsOnePieceOfEachKindAndTheEmitterLeavesAfterThreeSeconds) {
  // The empty list checks that an emitter with nothing to throw still leaves on time.
  for (const std::vector<std::string>& debris :
       {std::vector<std::string>{"DebrisA", "DebrisB"}, std::vector<std::string>{}}) {
    TrafficWorld w;
    w.build({.debris = debris});
    SceneObject* burst = w.pooler->SpawnFromPool("TrafficParticle", {2, 3, 0}, platform::Quat::identity());
    ASSERT_NE(burst, nullptr);
    burst->get<TrafficCarParticle>()->DropParticles();
    std::vector<SceneObject*> pieces;
    for (const std::string& tag : debris) {
      std::vector<SceneObject*> a = w.active(tag);
      ASSERT_EQ(a.size(), 1u) << tag;
      pieces.push_back(a[0]);
    }
    // One step lets the push and the spin show in the bodies' velocities.
    w.step();
    for (SceneObject* piece : pieces) {
      auto* body = piece->get<platform::Rigidbody>();
      // Pushed sideways by 50 (and along its up axis by up to 100) and spun.
      EXPECT_GT(std::abs(body->velocity().x), 0.5f);
      EXPECT_GT(std::abs(body->angularVelocity()), 1.0f);
    }
    // 1 + 148 steps are 149 * 0.02 = 2.98 s, just short of the limit; two more make 3.02 s.
    w.step(148);
    EXPECT_TRUE(burst->activeSelf());
    w.step(2);
    EXPECT_FALSE(burst->activeSelf());
  }
}

}  // namespace
}  // namespace game
