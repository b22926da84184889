/*
 * Spawns pooled traffic vehicles on a small test road, damages them and checks what follows:
 * health and its bar, death, score counts, drops and chain explosions. A fixture test calls
 * build() first, which sets up controllers such as score, powerUps and shop. spawnVehicle() then
 * starts a life from the values held at that moment, so a distance or shop level that matters is
 * set before spawning. Damage comes either straight through SubstractHealth() or from an overlap
 * during step(), and the outcome is read from the car, the score and the active objects of the
 * pools.
 */
#include "game/traffic/traffic_car_health.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "game/player/car_rocket.h"
#include "game/traffic/traffic_car_select_sprite.h"
#include "platform/physics/circle_shape.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/sprite_renderer.h"
#include "traffic_support.h"

namespace game {
namespace {

using platform::SceneObject;
using testing::TrafficFixture;

TEST(TrafficCarHealthRules, HealthAndRammingDamageStepWithDistance) {
  struct Case {
    float distance;
    int health;
    int ram;
  };
  // Rows sit on both sides of a band's edge, because the lower bound belongs to the new band: 29.9
  // still gives 350 and 33, while 30 gives 360 and 35. The two values do not share their last
  // edge: at 261 health jumps from 2445 to 2800 but ramming damage stays at 265.
  const Case cases[] = {
      {0, 50, 5},          {1.99f, 50, 5},   {2, 75, 7},           {15, 225, 19},    {19.9f, 275, 23},  {20, 290, 25},
      {29.9f, 350, 33},    {30, 360, 35},    {65.9f, 530, 69},     {66, 545, 71},    {83.9f, 665, 87},  {84, 685, 89},
      {259.9f, 2425, 263}, {260, 2445, 265}, {260.99f, 2445, 265}, {261, 2800, 265}, {5000, 2800, 265},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TrafficCarHealth::GetCarHeath(c.distance), c.health) << "distance " << c.distance;
    EXPECT_EQ(TrafficCarHealth::getCollisionDmg(c.distance), c.ram) << "distance " << c.distance;
  }
}

TEST_F(TrafficFixture, StatsCommandLogsEveryLineWithTheValueItsLabelExpects) {
  build();
  TrafficCarHealth& car = spawnVehicle("BasicTrafficCar");
  // Building and spawning may log too; clearing here lets the indices below count from the
  // command's first line.
  engine.log().clear();
  car.object().sendMessage("testCarStats");

  std::vector<std::string> lines = engine.log().lines();
  // 22 health lines (0 to 21), one separator and 8 ramming lines (23 to 30) make 31. A wrong count
  // has to end the test here, since the fixed indices below could read past the end.
  ASSERT_EQ(lines.size(), 31u);
  EXPECT_EQ(lines[0], "0/50 :50");
  EXPECT_EQ(lines[21], "300/2800 :2800");
  EXPECT_EQ(lines[22], "--------------");
  EXPECT_EQ(lines[30], "300/265 :265");
  for (const std::string& line : lines) {
    // The separator holds no slash, so sscanf would fill one field instead of three and the
    // assertion would end the test.
    if (line == "--------------") continue;
    // "distance/expected :value": every value must read as its label says.
    char distance[16];
    int expected = 0;
    int value = 0;
    // %15[^/] takes at most 15 characters plus the terminator, which fits the 16-byte buffer.
    // "300/2800 :2800" yields 300, 2800 and 2800, three conversions.
    ASSERT_EQ(std::sscanf(line.c_str(), "%15[^/]/%d :%d", distance, &expected, &value), 3) << line;
    EXPECT_EQ(value, expected) << line;
  }
}

TEST_F(TrafficFixture, NewLifeSetsHealthBarAndLooksForTheDistance) {
  build();
  // Has to come before the spawn, which picks the health: 30.5 lies in the band that starts at 30,
  // hence 360.
  score->distance = 30.5f;
  TrafficCarHealth& car = spawnVehicle("BasicTrafficCar");
  EXPECT_EQ(car.health, 360);
  EXPECT_FALSE(car.death);
  EXPECT_FALSE(car.deathRoad);
  EXPECT_EQ(car.healthUI->transform.localScale.x, 1.0f);
  EXPECT_FLOAT_EQ(car.healthUI->transform.localScale.y, 0.9f);

  // A hit that leaves just under half turns the bar; the bar shrinks with the health left.
  car.SubstractHealth(181);
  // 360 - 181 = 179, one point under the half of 180, which puts the bar's width at about 0.497.
  EXPECT_EQ(car.health, 179);
  EXPECT_NEAR(car.healthUI->transform.localScale.x, 179.0f / 360.0f, 1e-6f);
  EXPECT_EQ(car.healthUI->get<platform::SpriteRenderer>()->color, car.halfHealth);

  // Destroyed and reused: the pooled car comes back whole.
  car.SubstractHealth(179);
  EXPECT_TRUE(car.death);
  // The vehicle template carries no Animator, so the test makes this call itself before putting
  // the car away.
  car.EndDeathAnimation();
  car.object().SetActive(false);
  score->distance = 0;
  car.object().SetActive(true);
  // Repeats what spawnVehicle() does for a car taken from the pool; with the distance now 0 the
  // same object must come up with 50 health instead of 360.
  car.SetNewCar();
  EXPECT_EQ(car.health, 50);
  EXPECT_FALSE(car.death);
  EXPECT_FALSE(car.deathRoad);
  EXPECT_EQ(car.healthUI->transform.localScale.x, 1.0f);
  EXPECT_EQ(car.healthUI->get<platform::SpriteRenderer>()->color, car.startColor);
}

TEST_F(TrafficFixture, DamageIntakeByWhatTouchesTheCar) {
  build();
  struct Case {
    const char* tag;
    int steps;           // physics steps of overlap
    int expectedDamage;  // from health 50 at distance 0
    bool projectileStays;
  };
  // The laser hurts per step of contact after the first, so 4 steps give 3 hits of 3, the 9
  // expected below.
  powerUps->laserDamage = 3;
  const Case cases[] = {
      {"Bullet", 1, 10, false},      // main gun
      {"Bullet-side", 1, 4, false},  // side gun
      {"Laser", 4, 9, true},         // every step after the first of the overlap
      {"Enemy", 3, 0, true},         // boss bullets pass traffic by
  };
  for (const Case& c : cases) {
    // At 4 units a second and 0.02 s a step the car moves at most 0.32 in a row, well inside half
    // its length of 0.85, so the overlap holds to the end of the row.
    TrafficCarHealth& car = spawnVehicle("BasicTrafficCar", {3, 5, 0});
    SceneObject& p = projectile(c.tag, car.transform().position());
    step(c.steps);
    EXPECT_EQ(car.health, 50 - c.expectedDamage) << c.tag;
    EXPECT_EQ(p.activeSelf(), c.projectileStays) << c.tag;
    // Laser and Enemy objects are still active here and would overlap the next car, which spawns
    // at the same place.
    engine.scene().destroy(p);
    car.object().SetActive(false);
  }
}

TEST_F(TrafficFixture, ARocketExplodesOnTheFirstVehicleAndItsBlastDestroysWhatDrivesIntoIt) {
  build();
  score->distance = 30;  // 360 health; a rocket takes 380
  TrafficCarHealth& first = spawnVehicle("Truck", {3, 2, 0});
  SceneObject& rocket = engine.scene().create("PlayerRocket");
  rocket.tag = "PlayerRocket";
  rocket.transform.localPosition = {3, 0.5f, 0};
  rocket.add<platform::Rigidbody>()->setBodyType(platform::BodyType::Kinematic);
  rocket.add<platform::CircleShape>()->radius = 0.2f;
  rocket.get<platform::CircleShape>()->isTrigger = true;
  auto* flight = rocket.add<CarRocket>();
  flight->blastRadius = 0.8f;
  engine.scene().flush();
  // The truck's lower edge is at 2 - 0.85 = 1.15 and the rocket's tip at 0.5 + 0.2 = 0.7. Three
  // steps of traffic at 0.08 cover 0.24 of that 0.45 gap; the rest is the rocket's own flight.
  step(3);
  EXPECT_TRUE(flight->exploded);
  EXPECT_TRUE(first.death);
  EXPECT_TRUE(rocket.activeSelf());  // the blast stays on the road

  // The blast lies on the road, which runs faster than the traffic: it comes down onto the next car.
  TrafficCarHealth& second = spawnVehicle("BasicTrafficCar", rocket.transform.position() + platform::Vec3{0, -2.5f, 0});
  // The road's 8 less the traffic's 4 closes 4 units a second, so 40 steps of 0.02 s cover 3.2
  // units, more than the 2.5 between the centres.
  step(40);
  EXPECT_TRUE(second.death);
  EXPECT_EQ(score->KilledCars, 2);
}

TEST_F(TrafficFixture, RammingThePlayerDestroysTheCarWhateverItsHealthAndHurtsThePlayer) {
  build();
  // Falls in the band of 15: 225 health and 19 ramming damage.
  score->distance = 15.5f;
  health->health = 100;
  // The player stands at (3, -8), so the centres are 1 apart and the two meet on the first step.
  TrafficCarHealth& car = spawnVehicle("BasicTrafficCar", {3, -7, 0});
  ASSERT_EQ(car.health, 225);
  step();
  EXPECT_TRUE(car.death);
  // Ramming takes the health to 0 whatever was left, and the player pays the 19 set by the
  // distance, not the car's 225.
  EXPECT_EQ(car.health, 0);
  EXPECT_EQ(health->health, 100 - 19);
  EXPECT_EQ(score->KilledCars, 1);
  EXPECT_EQ(score->OverallKilledCars, 1);
  EXPECT_EQ(active("Coin").size(), 1u);
  EXPECT_EQ(active("TrafficParticle").size(), 1u);
}

TEST_F(TrafficFixture, ABulletThatLeavesExactlyNothingDestroysTheCar) {
  build();
  TrafficCarHealth& car = spawnVehicle("Police");
  // The vehicle template does not set this flag, so the test does, for the policeCars count below.
  car.police = true;
  // Replaces the 50 given at spawn: 10 - 10 leaves exactly 0, the edge where a check for "below
  // zero" would let the car live.
  car.health = 10;  // one main-gun bullet
  projectile("Bullet", car.transform().position());
  step();
  EXPECT_TRUE(car.death);
  EXPECT_EQ(score->KilledCars, 1);
  EXPECT_EQ(score->policeCars, 1);
  // Debris: one piece of each kind, thrown from the wreck.
  EXPECT_EQ(active("DebrisA").size(), 1u);
  EXPECT_EQ(active("DebrisB").size(), 1u);
}

TEST_F(TrafficFixture, DestroyingAnExplodeVehicleDestroysEveryOtherLiveVehicleOnce) {
  build();
  TrafficCarHealth& tanker = spawnVehicle("explode", {1, 5, 0});
  TrafficCarHealth& a = spawnVehicle("BasicTrafficCar", {3, 5, 0});
  TrafficCarHealth& b = spawnVehicle("Police", {5, 5, 0});
  b.police = true;
  TrafficCarHealth& otherTanker = spawnVehicle("explode", {3, 8, 0});
  TrafficCarHealth& wreck = spawnVehicle("BasicTrafficCar", {5, 8, 0});
  wreck.SubstractHealth(1000);  // already destroyed: not counted again
  TrafficCarHealth& gone = spawnVehicle("Truck", {1, 8, 0});
  gone.object().SetActive(false);  // off the road: untouched
  // The baseline for the totals: the wreck alone counts so far, and the deactivated truck adds
  // nothing.
  ASSERT_EQ(score->KilledCars, 1);

  // The chain runs inside this call; no physics step comes before the checks.
  tanker.SubstractHealth(tanker.health);

  for (TrafficCarHealth* car : {&tanker, &a, &b, &otherTanker}) EXPECT_TRUE(car->death) << car->object().tag;
  EXPECT_FALSE(gone.death);
  // The chain's victims keep their health: the second tanker starts no chain of its own.
  EXPECT_EQ(a.health, 50);
  EXPECT_EQ(otherTanker.health, 50);
  // The earlier wreck plus tanker, a, b and otherTanker make 5. Counting the wreck again would
  // make it 6.
  EXPECT_EQ(score->KilledCars, 5);
  EXPECT_EQ(score->OverallKilledCars, 5);
  EXPECT_EQ(score->policeCars, 1);
  EXPECT_EQ(active("Coin").size(), 5u);  // each drops its item
  EXPECT_EQ(active("TrafficParticle").size(), 5u);
}

TEST_F(TrafficFixture, DestroyingAnOrdinaryCarHarmsNoOther) {
  build();
  TrafficCarHealth& car = spawnVehicle("BasicTrafficCar", {1, 5, 0});
  TrafficCarHealth& bystander = spawnVehicle("BasicTrafficCar", {3, 5, 0});
  // The same blow as for the tanker, but this template was made with explode false, so the death
  // stays with the one car.
  car.SubstractHealth(car.health);
  EXPECT_FALSE(bystander.death);
  EXPECT_EQ(score->KilledCars, 1);
}

TEST_F(TrafficFixture, PowerUpDropChancesRiseWithTheUpgradeLevel) {
  build();
  TrafficCarHealth& car = spawnVehicle("BasicTrafficCar");
  struct Case {
    const char* name;
    int level;
    float probability;
  };
  // Upgrade thresholds add 0.0005 at a time to a base of 0.01, and they differ by name: level 8
  // gives Nitro 0.0115 but RocketPowerUp 0.011. Coin stays at the base even at level 10.
  const Case cases[] = {
      {"Magnet", 3, 0.01f},          {"Magnet", 4, 0.0105f},  {"Magnet", 9, 0.0105f},    {"Magnet", 10, 0.011f},
      {"Nitro", 2, 0.01f},           {"Nitro", 3, 0.0105f},   {"Nitro", 5, 0.011f},      {"Nitro", 8, 0.0115f},
      {"Laser", 5, 0.0105f},         {"Laser", 6, 0.011f},    {"Laser", 8, 0.0115f},     {"RocketPowerUp", 8, 0.011f},
      {"RocketPowerUp", 9, 0.0115f}, {"RapidShot", 6, 0.01f}, {"RapidShot", 7, 0.0105f}, {"Coin", 10, 0.01f},
  };
  for (const Case& c : cases) {
    // The five upgrades share the row's level, so the name alone picks the thresholds.
    shop->magnet = shop->nitro = shop->laser = shop->rocket = shop->rapidshot = c.level;
    EXPECT_FLOAT_EQ(car.getPowerupProbability(c.name), c.probability) << c.name << " at " << c.level;
  }
  // The shop is still at the last row's level 10; between the two checks nothing but this flag
  // changes, and the chance falls from 0.07 to 0.02.
  powerUps->hadReviveThisGame = false;
  EXPECT_FLOAT_EQ(car.getPowerupProbability("Revive"), 0.07f);
  powerUps->hadReviveThisGame = true;
  EXPECT_FLOAT_EQ(car.getPowerupProbability("Revive"), 0.02f);
}

TEST_F(TrafficFixture, OrdinaryCarsDropCoinsUnlessAPowerUpIsUnlockedAndOnlyThenWearTheTaxi) {
  // With one car per kind the lives below reuse one object, so a drop or sprite left over from an
  // earlier life would be caught.
  build({.poolSize = 1});
  auto lives = [&](int n, auto check) {
    for (int i = 0; i < n; ++i) {
      TrafficCarHealth& car = spawnVehicle("BasicTrafficCar");
      check(car, car.object().get<platform::SpriteRenderer>()->sprite);
      car.object().SetActive(false);
    }
  };
  lives(500, [&](TrafficCarHealth& car, const platform::Sprite* picture) {
    EXPECT_EQ(car.OnDeathPowerUp, "Coin");
    EXPECT_NE(picture, &taxi);
  });

  shop->magnet = shop->nitro = shop->laser = shop->rocket = shop->rapidshot = 10;
  int taxis = 0;
  int powerUpsDropped = 0;
  // At 5.5 % the 4000 lives should give about 220 drops with a standard deviation near 14, so the
  // margin of 60 is about four deviations.
  lives(4000, [&](TrafficCarHealth& car, const platform::Sprite* picture) {
    if (car.OnDeathPowerUp != "Coin") ++powerUpsDropped;
    if (picture == &taxi) {
      ++taxis;
      EXPECT_NE(car.OnDeathPowerUp, "Coin");
    }
  });
  // Five rolls of about 1 % each; half the winners are taxis.
  EXPECT_NEAR(powerUpsDropped, 4000 * 0.055, 60);
  // Measured against the drops counted rather than the 220 expected, so a high or low count above
  // does not upset this check.
  EXPECT_NEAR(taxis, powerUpsDropped / 2.0, 40);
}

TEST_F(TrafficFixture, WhileAPowerUpRunsTimedPowerUpDropsTurnIntoCoins) {
  build();
  struct Case {
    const char* rolled;
    bool running;
    const char* dropped;
  };
  const Case cases[] = {
      {"Nitro", true, "Coin"},     {"Laser", true, "Coin"},    {"RocketPowerUp", true, "Coin"},
      {"RapidShot", true, "Coin"}, {"Magnet", true, "Magnet"}, {"Health", true, "Health"},
      {"Revive", true, "Revive"},  {"Nitro", false, "Nitro"},
  };
  for (const Case& c : cases) {
    TrafficCarHealth& car = spawnVehicle("Truck");  // keeps the drop it is given
    // Overrides the drop chosen at spawn. The swap to a coin has to happen at death, since this
    // and the running state are both set after the spawn.
    car.OnDeathPowerUp = c.rolled;
    powerUps->rockets = c.running ? 2 : 0;  // rocket charges count as a running power-up
    car.SubstractHealth(car.health);
    EXPECT_EQ(active(c.dropped).size(), 1u) << c.rolled;
    // Four rows expect a coin, so drops left active would push a later count above 1.
    for (SceneObject* o : active(c.dropped)) o->SetActive(false);
    // Eight rows share 4 trucks, so a truck goes back after its row.
    car.object().SetActive(false);
  }
}

TEST_F(TrafficFixture, TheAmbulanceDropsHealthAndRollsForARevivalOnlyWhenNoneIsHeld) {
  build({.poolSize = 1});
  auto revivals = [&](int n) {
    int count = 0;
    for (int i = 0; i < n; ++i) {
      TrafficCarHealth& car = spawnVehicle("Ambulance");
      EXPECT_TRUE(car.OnDeathPowerUp == "Health" || car.OnDeathPowerUp == "Revive");
      count += car.OnDeathPowerUp == "Revive";
      car.object().SetActive(false);
    }
    return count;
  };
  // While a revival is held none may drop: at 7 % a thousand rolls would be expected to give 70.
  powerUps->revives = 1;
  EXPECT_EQ(revivals(1000), 0);
  powerUps->revives = 0;
  // 2000 at 7 % is 140, with 110 to 170 accepted. That is the rate for a run that has had no
  // revive yet; the cars are put back undestroyed, so no drop changes it between lives.
  EXPECT_NEAR(revivals(2000), 2000 * 0.07, 30);
}

}  // namespace
}  // namespace game
