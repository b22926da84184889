// The road's hazards on the whole scene: when the schedule decides, what holes and rockets do in
// each state of the run, the hole places' shuffle, the warning signs, and the river crossing.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>

#include "game/game.h"
#include "platform/animation/animator.h"
#include "platform/app/engine.h"
#include "platform/audio/audio_system.h"

namespace game {
namespace {

using platform::SceneObject;

struct Hazards : ::testing::Test {
  platform::Engine engine{platform::EngineConfig{.seed = 5, .storePath = ":memory:", .echoLog = false}};
  GameSceneObjects o;

  void SetUp() override {
    std::string error;
    ASSERT_TRUE(GameScene::build(engine, &error, &o)) << error;
    engine.runFrames(3);
    StopController::instance->PlayGame();
    // No traffic: nothing is shot, so the kill count is the test's alone.
    SpawnCars::instance->spawn = false;
    SpawnCars::instance->DespawnCars();
    // No boss either: the tests play for minutes, and a boss would end the run.
    EnemySpawner::instance->canSpawn = false;
    engine.runFrames(2);
  }
  int active(const char* tag) {
    int n = 0;
    for (SceneObject* s : *ObjectPooler::instance->queue(tag)) n += s->activeSelf() ? 1 : 0;
    return n;
  }
  SceneObject* first(const char* tag) {
    for (SceneObject* s : *ObjectPooler::instance->queue(tag))
      if (s->activeSelf()) return s;
    return nullptr;
  }
  int signsUp() {
    int n = 0;
    for (SceneObject* sign : SpawnRocket::instance->rocketSigns) n += sign->activeSelf() ? 1 : 0;
    return n;
  }
  void step() { engine.runFrames(2); }  // at least one physics step
  ScoreController& score() { return *ScoreController::instance; }
  SpawnHole& schedule() { return *SpawnHole::instance; }
  SceneObject& car() { return *PowerUpController::instance->actualPlayer; }
};

TEST_F(Hazards, ARunStartsWithTheFirstDecisionAtThe31stKill) {
  EXPECT_EQ(schedule().carsDestroyed, 30);
  score().level = 2;
  score().saveDistance = score().distance - 1;  // well past the checkpoint
  score().KilledCars = 30;
  step();
  EXPECT_EQ(schedule().carsDestroyed, 30);
  score().KilledCars = 31;
  step();
  EXPECT_EQ(schedule().carsDestroyed, 45);
}

// When the threshold is passed, what the schedule does with it.
struct ScheduleCase {
  const char* name;
  int level;
  bool bossFight;
  float kmPastCheckpoint;
  int threshold;  // carsDestroyed after the step
  bool decides;   // a hazard was asked for (a river, or holes with rockets after 3 s)
};

class HazardSchedule : public Hazards, public ::testing::WithParamInterface<ScheduleCase> {};

TEST_P(HazardSchedule, PassingTheThreshold) {
  const ScheduleCase& c = GetParam();
  score().level = c.level;
  StopController::instance->BossFight = c.bossFight;
  score().saveDistance = score().distance - c.kmPastCheckpoint;
  score().KilledCars = 31;
  step();
  EXPECT_EQ(schedule().carsDestroyed, c.threshold);
  engine.runSeconds(3.2);  // the rockets' wait
  const bool decided = SpawnRoad::Instance->spawnRiver || SpawnRoad::Instance->IsRiverActive() || signsUp() > 0;
  EXPECT_EQ(decided, c.decides);
  // Level 1 only moves the threshold on, by 5 each time it is passed.
  if (c.level == 1) {
    score().KilledCars = 36;
    step();
    EXPECT_EQ(schedule().carsDestroyed, 40);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, HazardSchedule,
                         ::testing::Values(ScheduleCase{"LevelOneNeverHasHazards", 1, false, 1.0f, 35, false},
                                           ScheduleCase{"ABossFightHoldsTheThreshold", 2, true, 1.0f, 30, false},
                                           ScheduleCase{"TheFirst50mHoldTheThreshold", 2, false, 0.04f, 30, false},
                                           ScheduleCase{"Past50mADecisionComes", 2, false, 0.06f, 45, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Hazards, ADecisionThatFindsTheRoadBusyPlacesNothingButMovesOn) {
  // A river on the road stops holes, a hole on the road stops a river: whatever the draw.
  SceneObject* river = ObjectPooler::instance->SpawnFromPool("River", {3.1f, 40, 0}, platform::Quat::identity());
  river->transform.SetParent(&SpawnRoad::Instance->transform());
  ASSERT_TRUE(SpawnRoad::Instance->IsRiverActive());
  schedule().SpawnHoleObject(0);
  ASSERT_EQ(active("Hole"), 1);
  score().level = 3;
  score().saveDistance = score().distance - 1;
  for (int decision = 0; decision < 6; ++decision) {
    score().KilledCars = schedule().carsDestroyed + 1;
    step();
    EXPECT_EQ(schedule().carsDestroyed, 31 + 15 * decision + 14);
  }
  engine.runSeconds(3.2);
  EXPECT_FALSE(SpawnRoad::Instance->spawnRiver);
  EXPECT_EQ(active("Hole"), 1);
  EXPECT_EQ(signsUp(), 0);
}

TEST_F(Hazards, TheHoleShuffleNeverOpensWithPlaceZeroAndKeepsTheFarPlacesBack) {
  std::array<float, 6> placeX{};
  for (std::size_t i = 0; i < 6; ++i) placeX[i] = schedule().holePlaces[i]->transform.position().x;
  auto placeOf = [&](const SceneObject& hole) {
    for (std::size_t i = 0; i < 6; ++i)
      if (std::abs(hole.transform.position().x - placeX[i]) < 1e-4f) return static_cast<int>(i);
    return -1;
  };
  std::array<std::set<int>, 3> bySlot;
  std::set<int> counts;
  StopController::instance->Stop = true;  // holes stand still while they are looked at
  for (int call = 0; call < 400; ++call) {
    ObjectPooler::instance->DeactivateAllOfType("Hole");
    // The pool hands holes out in queue order, so the k-th one handed out is slot k.
    const PoolQueue& queue = *ObjectPooler::instance->queue("Hole");
    SceneObject* next = queue.front();
    schedule().SpawnHoles();
    int slot = 0;
    // Walk from the object that was at the front when the call began.
    std::size_t start = 0;
    for (std::size_t i = 0; i < queue.size(); ++i)
      if (queue[i] == next) start = i;
    for (std::size_t i = 0; i < queue.size(); ++i) {
      SceneObject* hole = queue[(start + i) % queue.size()];
      if (!hole->activeSelf()) break;
      const float y = hole->transform.position().y;
      EXPECT_NEAR(y, schedule().holePlaces[0]->transform.position().y, 5.0f);
      bySlot[static_cast<std::size_t>(slot++)].insert(placeOf(*hole));
    }
    counts.insert(slot);
  }
  EXPECT_EQ(counts, (std::set<int>{0, 1, 2, 3}));
  EXPECT_EQ(bySlot[0], (std::set<int>{1, 2, 3}));
  EXPECT_EQ(bySlot[1], (std::set<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(bySlot[2], (std::set<int>{0, 1, 2, 3, 4, 5}));
}

// How far a hole and a rocket move in one step, as a share of their speed, and whether the rocket
// is still on the road after it.
struct SpeedCase {
  const char* name;
  bool stop, end, nitro;
  float hole, rocket;
  bool rocketStays;
};

class HazardSpeeds : public Hazards, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(HazardSpeeds, ByTheStateOfTheRun) {
  const SpeedCase& c = GetParam();
  schedule().SpawnHoleObject(2);
  SpawnRocket::instance->SpawnRocketObject(2);
  SceneObject* hole = first("Hole");
  SceneObject* rocket = first("Rocket");
  ASSERT_TRUE(hole && rocket);
  StopController::instance->Stop = c.stop;
  StopController::instance->End = c.end;
  PowerUpController::instance->nitro = c.nitro;
  const float holeY = hole->transform.position().y;
  const float rocketY = rocket->transform.position().y;
  const float dt = engine.time().fixedDeltaTime;
  hole->get<Hole>()->onPhysicsStep();
  rocket->get<Rocket>()->onPhysicsStep();
  EXPECT_NEAR(holeY - hole->transform.position().y, hole->get<Hole>()->speed * c.hole * dt, 1e-4f);
  EXPECT_NEAR(rocketY - rocket->transform.position().y, rocket->get<Rocket>()->speed * c.rocket * dt, 1e-4f);
  EXPECT_EQ(rocket->activeSelf(), c.rocketStays);
  EXPECT_TRUE(hole->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Table, HazardSpeeds,
                         ::testing::Values(SpeedCase{"Playing", false, false, false, 1, 1, true},
                                           SpeedCase{"Nitro", false, false, true, 1.5f, 1.8f, true},
                                           SpeedCase{"NitroBehindTheResultScreen", false, true, true, 1.5f, 1.8f, true},
                                           SpeedCase{"ReviveOfferOrResult", false, true, false, 0.2f, 0.5f, false},
                                           SpeedCase{"Shop", true, true, false, 0, 0.5f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Hazards, HolesAndRocketsLeaveBelowTheScreen) {
  schedule().SpawnHoleObject(1);
  SpawnRocket::instance->SpawnRocketObject(1);
  first("Hole")->transform.setPosition({1, -9.95f, 0});
  first("Rocket")->transform.setPosition({1, -9.95f, 0});
  step();
  EXPECT_EQ(active("Hole"), 0);
  EXPECT_EQ(active("Rocket"), 0);
}

// What each thing on the road does to the player's car it touches, with and without nitro.
TEST_F(Hazards, HolesAndRocketsKillUnlessTheNitroRunsRoadblocksKillAnyway) {
  struct Case {
    const char* what;
    bool nitro;
    bool kills;
  };
  const Case cases[] = {{"Hole", false, true},        {"Hole", true, false},      {"Rocket", false, true},
                        {"Rocket", true, false},      {"Roadblock", false, true}, {"Roadblock", true, true},
                        {"Springboard", false, false}};
  auto* river = ObjectPooler::instance->queue("River")->front()->get<RiverScript>();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.what) + (c.nitro ? " under nitro" : ""));
    StartGameController::instance->restartButton();
    PowerUpController::instance->nitro = c.nitro;
    HealthController& health = *HealthController::instance;
    const int full = health.health;
    const std::string what = c.what;
    if (what == "Hole") {
      schedule().SpawnHoleObject(0);
      first("Hole")->get<Hole>()->onTriggerEnter(car());
    } else if (what == "Rocket") {
      SpawnRocket::instance->SpawnRocketObject(0);
      first("Rocket")->get<Rocket>()->onTriggerEnter(car());
    } else if (what == "Roadblock") {
      river->RoadblocksLeft->get<RoadblockScript>()->onTriggerEnter(car());
    } else {
      river->SpringBoardLeft->get<SpringboardScript>()->onTriggerEnter(car());
    }
    EXPECT_EQ(health.health <= 0, c.kills);
    if (!c.kills) {
      EXPECT_EQ(health.health, full);
    }
  }
}

TEST_F(Hazards, ASpringboardJumpsTheCarAndTrafficAtTheRiverIsDestroyed) {
  auto* river = ObjectPooler::instance->queue("River")->front()->get<RiverScript>();
  river->SpringBoardCenter->get<SpringboardScript>()->onTriggerEnter(car());
  const float ground = car().get<TouchMove>()->moveSpeedCurrent;
  engine.runSeconds(0.3);
  EXPECT_FLOAT_EQ(car().get<TouchMove>()->moveSpeedCurrent, ground * 0.5f);  // in the air
  engine.runSeconds(1.0);
  EXPECT_FLOAT_EQ(car().get<TouchMove>()->moveSpeedCurrent, ground);  // landed

  for (bool roadblock : {false, true}) {
    SceneObject* traffic =
        ObjectPooler::instance->SpawnFromPool("TrafficCar", {3.1f, 5, 0}, platform::Quat::identity());
    ASSERT_NE(traffic, nullptr);
    auto* health = traffic->get<TrafficCarHealth>();
    health->SetNewCar();
    if (roadblock)
      river->RoadblocksRight->get<RoadblockScript>()->onTriggerEnter(*traffic);
    else
      river->SpringBoardRight->get<SpringboardScript>()->onTriggerEnter(*traffic);
    EXPECT_TRUE(health->death) << (roadblock ? "roadblock" : "springboard");
  }
}

TEST_F(Hazards, ARocketWaveWarnsOneToThreeLanesAndTheSignsStandTheirTime) {
  SpawnRocket& rockets = *SpawnRocket::instance;
  platform::AudioSystem& audio = *engine.scene().service<platform::AudioSystem>();
  std::set<int> waves;
  for (int wave = 0; wave < 40; ++wave) {
    rockets.DeactivateRocketSigns();
    ObjectPooler::instance->DeactivateAllOfType("Rocket");
    for (SceneObject* sign : rockets.rocketSigns) sign->get<SignDeactivateTimer>()->actTime = 0;
    rockets.SpawnRocketOnRoad();
    engine.runSeconds(2.9);
    ASSERT_EQ(signsUp(), 0);
    engine.runSeconds(0.2);
    const int lanes = signsUp();
    waves.insert(lanes);
    EXPECT_EQ(active("Rocket"), lanes);
    EXPECT_TRUE(rockets.IsRocketActive());
  }
  EXPECT_EQ(waves, (std::set<int>{1, 2, 3}));

  // A sign stands 3 s and goes down with the rocket's roar; taken down early, it keeps its count.
  rockets.DeactivateRocketSigns();
  ObjectPooler::instance->DeactivateAllOfType("Rocket");
  SceneObject& sign = *rockets.rocketSigns[4];
  sign.get<SignDeactivateTimer>()->actTime = 0;
  audio.clearPlays();
  rockets.SpawnRocketObject(4);
  engine.runSeconds(2.0);
  rockets.DeactivateRocketSigns();
  engine.runSeconds(1.0);
  sign.SetActive(true);
  engine.runSeconds(0.9);
  EXPECT_TRUE(sign.activeSelf());
  EXPECT_EQ(audio.playCount("Rocket"), 0);
  engine.runSeconds(0.2);
  EXPECT_FALSE(sign.activeSelf());
  EXPECT_EQ(audio.playCount("Rocket"), 1);
}

TEST_F(Hazards, EachRiverOpensOneLaneWithItsCoinsBack) {
  RiverScript& river = *ObjectPooler::instance->queue("River")->front()->get<RiverScript>();
  SceneObject& piece = river.object();
  piece.SetActive(true);
  std::array<int, 3> opened{};
  for (int use = 0; use < 90; ++use) {
    river.PrepareForSpawn(use % kRoadKindCount);
    const std::array<SceneObject*, 3> boards{river.SpringBoardLeft, river.SpringBoardCenter, river.SpringBoardRight};
    const std::array<SceneObject*, 3> blocks{river.RoadblocksLeft, river.RoadblocksCenter, river.RoadblocksRight};
    const std::array<std::vector<SceneObject*>*, 3> coins{&river.coinsLeft, &river.coinsCenter, &river.coinsRight};
    const std::array<std::vector<SceneObject*>*, 3> homes{&river.coinsLeftPostions, &river.coinsCenterPostions,
                                                          &river.coinsRightPostions};
    int open = -1;
    for (int lane = 0; lane < 3; ++lane) {
      const auto l = static_cast<std::size_t>(lane);
      EXPECT_NE(boards[l]->activeSelf(), blocks[l]->activeSelf()) << "lane " << lane;
      if (boards[l]->activeSelf()) {
        EXPECT_EQ(open, -1) << "two lanes open";
        open = lane;
      }
    }
    ASSERT_NE(open, -1);
    ++opened[static_cast<std::size_t>(open)];
    EXPECT_TRUE(river.River->activeSelf());
    EXPECT_TRUE(river.AllRoadblocks->activeSelf());
    EXPECT_FALSE(river.riverRoads[0]->activeSelf());
    for (SceneObject* road : river.roads)
      EXPECT_EQ(road->get<platform::SpriteRenderer>()->sprite, river.roadSprites[static_cast<std::size_t>(use % 5)]);
    // The open lane's coins hang at home, even the one collected and the one pulled away last time.
    const auto l = static_cast<std::size_t>(open);
    ASSERT_FALSE(coins[l]->empty());
    for (std::size_t i = 0; i < coins[l]->size(); ++i) {
      SceneObject* coin = (*coins[l])[i];
      EXPECT_TRUE(coin->activeSelf());
      EXPECT_NEAR(coin->transform.position().x, (*homes[l])[i]->transform.position().x, 1e-4f);
      EXPECT_NEAR(coin->transform.position().y, (*homes[l])[i]->transform.position().y, 1e-4f);
    }
    (*coins[l])[0]->SetActive(false);
    (*coins[l])[1]->transform.setPosition({-3, -3, 0});
  }
  for (int n : opened) EXPECT_GT(n, 15);  // about 30 each

  river.TransformToRoad(3);
  EXPECT_FALSE(river.River->activeSelf());
  EXPECT_FALSE(river.AllRoadblocks->activeSelf());
  for (SceneObject* board : {river.SpringBoardLeft, river.SpringBoardCenter, river.SpringBoardRight})
    EXPECT_FALSE(board->activeSelf());
  EXPECT_TRUE(river.riverRoads[0]->activeSelf());
  EXPECT_EQ(river.riverRoads[0]->get<platform::SpriteRenderer>()->sprite, river.roadSprites[3]);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// A river laid by the road in play: traffic stops coming, and a car held in the open lane jumps
// the water, takes the coins over it and drives on, while a car in a closed lane dies at the
// roadblocks.
TEST_F(Hazards, ACarInTheOpenLaneJumpsTheRiverAndACarInAClosedLaneDoesNot) {
  for (bool keepToTheOpenLane : {true, false}) {
    SCOPED_TRACE(keepToTheOpenLane ? "open lane" : "closed lane");
    StartGameController::instance->restartButton();
    SpawnRoad::Instance->SpawnRiver();
    RiverScript* river = nullptr;
    for (int f = 0; f < 600 && !river; ++f) {
      engine.runFrames(1);
      for (SceneObject* piece : *ObjectPooler::instance->queue("River"))
        if (piece->activeSelf() && piece->transform.position().y > 15) river = piece->get<RiverScript>();
    }
    ASSERT_NE(river, nullptr);
    const std::array<SceneObject*, 3> boards{river->SpringBoardLeft, river->SpringBoardCenter, river->SpringBoardRight};
    std::size_t open = 0;
    while (!boards[open]->activeSelf()) ++open;
    const float laneX = boards[keepToTheOpenLane ? open : (open + 1) % 3]->transform.position().x;
    const int money = MoneyController::instance->money;
    bool jumped = false;
    // Until the water has passed under the car's row.
    while (river->River->transform.position().y > car().transform.position().y - 4) {
      car().transform.setPosition({laneX, car().transform.position().y, 0});
      engine.runFrames(1);
      jumped = jumped || car().get<TouchMove>()->moveSpeedCurrent < car().get<TouchMove>()->moveSpeed;
      if (HealthController::instance->health <= 0) break;
    }
    EXPECT_EQ(HealthController::instance->health > 0, keepToTheOpenLane);
    EXPECT_EQ(jumped, keepToTheOpenLane);
    if (keepToTheOpenLane) {
      EXPECT_EQ(MoneyController::instance->money - money, 5 * 2);  // the whole line of coins
      EXPECT_FALSE(SpawnRoad::Instance->RiverStopSpawning);        // traffic may come again
    }
    engine.runSeconds(4);
  }
}

TEST_F(Hazards, ABridgeRisesOnceItComesIntoView) {
  SceneObject* bridge = ObjectPooler::instance->SpawnFromPool("Bridge", {3.1f, 30, 0}, platform::Quat::identity());
  ASSERT_NE(bridge, nullptr);
  SceneObject* shadow = bridge->find("BridgeShadow");
  engine.runSeconds(0.5);
  const float low = shadow->transform.localPosition.y;
  bridge->transform.setPosition({3.1f, 2, 0});
  engine.runSeconds(1.5);
  EXPECT_LT(shadow->transform.localPosition.y, low - 0.5f);
}

}  // namespace
}  // namespace game
