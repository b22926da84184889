/*
 * Runs the traffic spawner step by step in a small world and checks which lanes it uses, what it
 * sends, how long it waits and when it holds back. Most tests set a spawn rate so high that each
 * step is an attempt, then collect the vehicles found under the traffic object. Lane points and
 * vehicles share that parent, so vehicles are told apart by their TrafficCarHealth. Kinds and
 * waiting times follow the score, level and upgrade values that each case sets beforehand.
 */
#include "game/traffic/spawn_cars.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "traffic_support.h"

namespace game {
namespace {

using platform::SceneObject;
using testing::TrafficFixture;
using testing::TrafficWorld;

struct Spawning : TrafficWorld {
  // The vehicles sent by the next step (and taken off the road again, so pools never run dry).
  std::vector<SceneObject*> sendOnce() {
    step();
    std::vector<SceneObject*> sent;
    for (int i = 0; i < traffic->transform.childCount(); ++i) {
      SceneObject& o = traffic->transform.GetChild(i)->object();
      if (o.activeSelf() && o.get<TrafficCarHealth>()) sent.push_back(&o);
    }
    // They are switched off only after the whole list is gathered, so the returned pointers name
    // inactive objects whose tag and position can still be read.
    for (SceneObject* o : sent) o->SetActive(false);
    return sent;
  }
};

struct SpawnerFixture : ::testing::Test, Spawning {};

TEST_F(SpawnerFixture, NoLaneIsUsedTwiceWithinThreeSpawns) {
  // The wait is 100 / spawnRate seconds, here 0.01, which is less than one step of 0.02, so every
  // step makes an attempt.
  build({.poolSize = 8, .spawnRate = 10000, .maxSpawnRate = 10000});
  // With three lanes the rule would leave a single choice each time; a fourth leaves two, so the
  // order can vary.
  SceneObject& fourth = engine.scene().create("Lane", traffic);
  fourth.transform.localPosition = {7, 10, 0};
  spawner->placePosition.push_back(&fourth);
  spawner->spawn = true;
  score->KilledCars = 10;  // every roll sends something
  // A threshold far above the kills keeps trucks and police out.
  spawner->spawnTrucks = 1000;

  std::vector<float> lanes;
  for (int i = 0; i < 400; ++i) {
    std::vector<SceneObject*> sent = sendOnce();
    ASSERT_EQ(sent.size(), 1u);
    lanes.push_back(sent[0]->transform.position().x);
  }
  int fourthReusesFirst = 0;
  std::map<float, int> perLane;
  for (std::size_t i = 0; i < lanes.size(); ++i) {
    ++perLane[lanes[i]];
    if (i >= 2) {
      EXPECT_NE(lanes[i], lanes[i - 1]) << i;
      EXPECT_NE(lanes[i], lanes[i - 2]) << i;
    }
    // The lane used three spawns ago is free again, and over 400 spawns it has to be chosen at
    // least once.
    if (i >= 3 && lanes[i] == lanes[i - 3]) ++fourthReusesFirst;
  }
  EXPECT_EQ(perLane.size(), 4u);
  EXPECT_GT(fourthReusesFirst, 0);
}

TEST_F(SpawnerFixture, WhatIsSentFollowsTheRunsProgress) {
  struct Case {
    const char* what;
    int kills, level, heal, spawnTrucks, spawnPolice;
    // Expected shares of 4000 attempts, in percent (nothing sent makes up the rest).
    double car, truck, police, special, ambulance;
  };
  // Specials take 6 percent and ordinary traffic 94, split into 79, 15 and 6 parts in a hundred:
  // 94 x 0.79 = 74.26, 94 x 0.15 = 14.1 and 94 x 0.06 = 5.64. Police held back by their threshold
  // turn into cars, 74.26 + 5.64 = 79.9, but trucks missing on level 1 leave those attempts empty.
  // The heal upgrade halves the specials into 3 and 3.
  const Case cases[] = {
      {"all kinds open", 10, 2, 0, 0, 0, 74.26, 14.1, 5.64, 6, 0},
      {"the heal upgrade brings health cars", 10, 2, 1, 0, 0, 74.26, 14.1, 5.64, 3, 3},
      {"too few kills for specials", 5, 2, 1, 0, 0, 74.26, 14.1, 5.64, 0, 0},
      {"no trucks on the first level", 10, 1, 0, 0, 0, 74.26, 0, 5.64, 6, 0},
      {"below spawnTrucks only cars", 10, 2, 0, 11, 0, 94, 0, 0, 6, 0},
      {"police threshold not yet passed at level 3", 14, 3, 0, 0, 20, 79.9, 14.1, 0, 6, 0},
      {"police threshold passed at level 3", 15, 3, 0, 0, 20, 74.26, 14.1, 5.64, 6, 0},
  };
  for (const Case& c : cases) {
    auto world = std::make_unique<Spawning>();
    Spawning& w = *world;
    w.build({.poolSize = 2, .spawnRate = 10000, .maxSpawnRate = 10000});
    w.spawner->spawn = true;
    ScoreController* score = w.score;
    score->KilledCars = c.kills;
    score->level = c.level;
    w.shop->heal = c.heal;
    w.spawner->spawnTrucks = c.spawnTrucks;
    w.spawner->spawnPolice = c.spawnPolice;
    std::map<std::string, int> sent;
    const int attempts = 4000;
    for (int i = 0; i < attempts; ++i) {
      for (SceneObject* o : w.sendOnce()) ++sent[o->tag];
      score->KilledCars = c.kills;  // nothing here destroys traffic, but keep the figure fixed
    }
    auto share = [&](const char* tag) { return 100.0 * sent[tag] / attempts; };
    // Over 4000 attempts a share near 74 percent has a standard deviation of about 0.7 points, so
    // a margin of 2 absorbs chance; rarer kinds vary less and get tighter margins.
    EXPECT_NEAR(share("BasicTrafficCar"), c.car, 2.0) << c.what;
    EXPECT_NEAR(share("Truck"), c.truck, 1.5) << c.what;
    EXPECT_NEAR(share("Police"), c.police, 1.0) << c.what;
    EXPECT_NEAR(share("explode"), c.special, 1.0) << c.what;
    EXPECT_NEAR(share("Ambulance"), c.ambulance, 0.8) << c.what;
    // The margin alone would let some 32 ambulances through, so a kind that is closed must also
    // count exactly zero.
    if (c.ambulance == 0) {
      EXPECT_EQ(sent["Ambulance"], 0) << c.what;
    }
    if (c.truck == 0) {
      EXPECT_EQ(sent["Truck"], 0) << c.what;
    }
    if (c.police == 0) {
      EXPECT_EQ(sent["Police"], 0) << c.what;
    }
    if (c.special == 0) {
      EXPECT_EQ(sent["explode"], 0) << c.what;
    }
  }
}

TEST_F(SpawnerFixture, SpawnPressureShortensTheWaitForTheFirstVehicle) {
  struct Case {
    const char* what;
    int kills;
    float distance, saveDistance, startCurve;
    float expectedWait;  // seconds until the first spawn, from 100 / 20 = 5 less the pressure
  };
  // The pressure is taken off 5 seconds: 100 kills give 100 / 500 = 0.2 and so 4.8. At 250 kills
  // it is 0.4, distance 60 adds 0.1 and saveDistance 300 another 0.04, which leaves 4.46.
  const Case cases[] = {
      {"nothing yet", 0, 0, 0, 0, 5.0f},
      {"kills count a five-hundredth each", 100, 0, 0, 0, 4.8f},
      {"the start curve adds up to 0.3", 0, 0, 0, 1, 4.7f},
      {"past 200 kills the pressure is 0.4 whatever the curve", 250, 0, 0, 1, 4.6f},
      {"far down the road", 250, 60, 0, 0, 4.5f},
      {"and past a far checkpoint", 250, 60, 300, 0, 4.46f},
  };
  for (const Case& c : cases) {
    TrafficWorld w;
    w.build({.spawnRate = 20, .maxSpawnRate = 20});
    w.score->KilledCars = c.kills;
    w.score->distance = c.distance;
    w.score->saveDistance = c.saveDistance;
    // Two keys of equal value make the curve flat, so the result does not depend on where it is
    // read.
    w.spawner->StartSpawnRate.keys = {{0, c.startCurve}, {1, c.startCurve}};
    w.spawner->spawn = true;
    w.spawner->spawnTrucks = 1000;
    w.score->level = 1;
    int steps = 0;
    // The three lane points are the only children until the first vehicle arrives. The cap of 400
    // steps is 8 seconds, longer than any expected wait, and ends the loop if nothing comes.
    while (w.traffic->transform.childCount() == 3 && steps < 400) {
      w.step();
      ++steps;
    }
    // The wait ends on the first step whose count passes it.
    EXPECT_NEAR(steps * 0.02f, c.expectedWait + 0.02f, 0.025f) << c.what;
  }
}

TEST_F(SpawnerFixture, NothingIsSentWhileTheRunIsHeldAndStopClearsTheRoad) {
  build({.spawnRate = 10000, .maxSpawnRate = 10000});
  spawner->spawn = true;
  spawner->spawnTrucks = 1000;
  stop->BossFight = true;
  // At this rate twenty steps would otherwise mean twenty attempts.
  step(20);
  EXPECT_EQ(traffic->transform.childCount(), 3);  // only the lane points
  stop->BossFight = false;
  road->RiverStopSpawning = true;
  step(20);
  EXPECT_EQ(traffic->transform.childCount(), 3);
  road->RiverStopSpawning = false;
  score->KilledCars = 10;  // every roll sends something
  step(3);
  auto live = [&] {
    int n = 0;
    for (int i = 0; i < traffic->transform.childCount(); ++i) {
      SceneObject& o = traffic->transform.GetChild(i)->object();
      if (o.activeSelf() && o.get<TrafficCarHealth>()) ++n;
    }
    return n;
  };
  EXPECT_EQ(live(), 3);
  stop->Stop = true;
  spawner->spawn = false;
  step();
  EXPECT_EQ(live(), 0);
  // The lane points are children of the same object as the vehicles, so clearing the road must
  // pass over them.
  for (SceneObject* lane : spawner->placePosition) EXPECT_TRUE(lane->activeSelf());
}

}  // namespace
}  // namespace game
