#include "game/road/spawn_road.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../localization/string_table_support.h"
#include "game/flow/score_controller.h"
#include "game/flow/stop_controller.h"
#include "game/localization/localization_manager.h"
#include "game/powerups/power_up_controller.h"
#include "game/road/decoration_despawn.h"
#include "game/road/object_pooler.h"
#include "game/road/river_script.h"
#include "game/road/road_despawn.h"
#include "game/road/spawn_rocket.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/app/engine.h"
#include "tests/support/allocation_counter.h"

namespace game {
namespace {

using platform::SceneObject;

constexpr float kEps = 1e-3f;

// A road segment as the scene makes one: a RoadDespawn with a shadow point on it.
platform::Template segmentTemplate() {
  return [](platform::Scene& s, SceneObject* parent) -> SceneObject& {
    SceneObject& o = s.create("segment", parent);
    SceneObject& point = s.create("shadowPoint", &o);
    point.transform.localPosition = {1.5f, 2, 0};
    o.add<RoadDespawn>()->shadowPoint = &point;
    return o;
  };
}

platform::Template plainTemplate(std::string name, std::string tag = "Untagged") {
  return [name, tag](platform::Scene& s, SceneObject* parent) -> SceneObject& {
    SceneObject& o = s.create(name, parent);
    o.tag = tag;
    return o;
  };
}

platform::Template decorationTemplate() {
  return [](platform::Scene& s, SceneObject* parent) -> SceneObject& {
    SceneObject& o = s.create("decoration", parent);
    o.add<DecorationDespawn>();
    return o;
  };
}

platform::Template riverTemplate() {
  return [](platform::Scene& s, SceneObject* parent) -> SceneObject& {
    SceneObject& o = s.create("river", parent);
    o.add<RiverScript>();
    return o;
  };
}

struct RoadOptions {
  int segments = 8;  // per road kind
  int rivers = 1;
  std::vector<std::string> shadows = {};
};

// The smallest road: a pooler, a scroller with five road kinds, a decoration and a river, and the
// controllers whose flags the scroller reads.
struct RoadFixture : ::testing::Test {
  platform::Engine engine{platform::EngineConfig{.echoLog = false}};
  StopController* stop = nullptr;
  PowerUpController* powerUps = nullptr;
  ObjectPooler* pooler = nullptr;
  SpawnRoad* road = nullptr;
  SceneObject* scroller = nullptr;

  void build(RoadOptions options = {}) {
    platform::Scene& s = engine.scene();
    stop = s.create("Stop").add<StopController>();
    powerUps = s.create("PowerUps").add<PowerUpController>();
    // Only its nitro flag is read here; its own step would end a nitro whenever the run is over.
    powerUps->setEnabled(false);
    pooler = s.create("Pooler").add<ObjectPooler>();
    for (int kind = 0; kind < 5; ++kind)
      pooler->pools.push_back({std::string("road").append(std::to_string(kind)), segmentTemplate(), options.segments});
    pooler->pools.push_back({"deco", decorationTemplate(), 2});
    pooler->pools.push_back({"river", riverTemplate(), options.rivers});
    pooler->pools.push_back({"shade", plainTemplate("shade"), 3});
    pooler->pools.push_back({"bridge", plainTemplate("bridge", "Bridge"), 3});
    scroller = &s.create("Road");
    scroller->transform.localPosition = {3.1f, 0, 0};
    road = scroller->add<SpawnRoad>();
    road->speed = 8;
    road->Roads = {"road0", "road1", "road2", "road3", "road4"};
    road->Decorations = {"deco"};
    road->shadows = options.shadows;
    road->River = "river";
    s.flush();
  }
  // World y of every active object of a pool, bottom first.
  std::vector<float> activeY(const std::string& tag) const {
    std::vector<float> ys;
    for (SceneObject* o : *pooler->queue(tag))
      if (o->activeSelf()) ys.push_back(o->transform.position().y);
    std::sort(ys.begin(), ys.end());
    return ys;
  }
  int activeCount(const std::string& tag) const { return static_cast<int>(activeY(tag).size()); }
};

TEST_F(RoadFixture, FirstFrameLaysFiveSegmentsUpTheScroller) {
  build();
  engine.runFrames(1);

  std::vector<float> ys = activeY("road0");
  const float expected[] = {-30, -15.1f, -0.2f, 14.7f, 29.6f};
  ASSERT_EQ(ys.size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) EXPECT_NEAR(ys[i] + road->move, expected[i], kEps);
  for (SceneObject* o : *pooler->queue("road0")) {
    if (!o->activeSelf()) continue;
    EXPECT_EQ(o->parent(), scroller);  // it rides down with the road
    EXPECT_NEAR(o->transform.position().x, 3.1f, kEps);
  }
  EXPECT_NEAR(road->positiony, 44.5f, kEps);
  EXPECT_EQ(road->spawned, 5);
  EXPECT_EQ(activeCount("deco"), 0);
}

TEST_F(RoadFixture, DecorationComesWithTheSeventhPlacementOnly) {
  build();
  stop->Stop = true;  // keep the road still so placements are counted by hand
  engine.runFrames(1);
  road->SpawnPooledRoad();  // sixth
  EXPECT_EQ(activeCount("deco"), 0);
  EXPECT_EQ(road->spawned, 6);

  const float y = road->positiony;
  road->SpawnPooledRoad();  // seventh
  ASSERT_EQ(activeCount("deco"), 1);
  EXPECT_NEAR(activeY("deco")[0], y, kEps);
  EXPECT_EQ(road->spawned, 1);
  for (SceneObject* d : *pooler->queue("deco"))
    if (d->activeSelf()) {
      EXPECT_EQ(d->parent(), scroller);
    }
}

TEST_F(RoadFixture, RiverTakesThePlaceOfTwoSegments) {
  build();
  stop->Stop = true;
  engine.runFrames(1);
  const float y = road->positiony;
  const int segmentsBefore = activeCount("road0");
  const int spawnedBefore = road->spawned;

  road->SpawnRiver();
  road->SpawnPooledRoad();
  EXPECT_FALSE(road->spawnRiver);
  EXPECT_EQ(activeCount("road0"), segmentsBefore);  // the river replaced this placement
  EXPECT_EQ(road->spawned, spawnedBefore);
  ASSERT_EQ(activeCount("river"), 1);
  EXPECT_NEAR(activeY("river")[0], y + SpawnRoad::kSegmentLength, kEps);
  EXPECT_NEAR(road->positiony, y + 2 * SpawnRoad::kSegmentLength, kEps);
  EXPECT_TRUE(road->IsRiverActive());

  EXPECT_FALSE(road->RiverStopSpawning);
  engine.runSeconds(0.75);
  EXPECT_TRUE(road->RiverStopSpawning);

  road->SpawnPooledRoad();  // back to plain road right above the river
  EXPECT_EQ(activeCount("road0"), segmentsBefore + 1);
  EXPECT_NEAR(activeY("road0").back(), y + 2 * SpawnRoad::kSegmentLength, kEps);
}

TEST_F(RoadFixture, RiverWithNoneFreeLaysAPlainSegmentInstead) {
  build({.rivers = 1});
  stop->Stop = true;
  engine.runFrames(1);
  road->SpawnRiver();
  road->SpawnPooledRoad();  // takes the only river
  const float y = road->positiony;

  road->SpawnRiver();
  road->SpawnPooledRoad();  // none free: the road must not get a hole
  EXPECT_FALSE(road->spawnRiver);
  EXPECT_EQ(activeCount("river"), 1);
  EXPECT_NEAR(activeY("road0").back(), y, kEps);
  EXPECT_NEAR(road->positiony, y + SpawnRoad::kSegmentLength, kEps);
}

TEST_F(RoadFixture, NoFreeSegmentLeavesTheNextPlacementWhereItWas) {
  build({.segments = 5});
  stop->Stop = true;
  engine.runFrames(1);
  const float y = road->positiony;
  road->SpawnPooledRoad();
  EXPECT_NEAR(road->positiony, y, kEps);
  EXPECT_EQ(road->spawned, 5);

  // Once a segment is free again it goes exactly there.
  (*pooler->queue("road0"))[0]->SetActive(false);
  road->SpawnPooledRoad();
  EXPECT_NEAR(activeY("road0").back(), y, kEps);
}

struct ScrollCase {
  const char* name;
  bool stopped, ended, nitro, boost;
  float factor;
};

TEST_F(RoadFixture, ScrollSpeedByRunState) {
  const ScrollCase cases[] = {
      {"stopped", true, true, true, true, 0},
      {"boost beats nitro", false, true, true, true, 9},
      {"nitro beats ended", false, true, true, false, 1.5f},
      {"ended crawls", false, true, false, false, 1 / 4.5f},
      {"playing", false, false, false, false, 1},
  };
  build();
  engine.runFrames(1);
  for (const ScrollCase& c : cases) {
    stop->Stop = c.stopped;
    stop->End = c.ended;
    powerUps->nitro = c.nitro;
    road->boost = c.boost;
    const float y0 = scroller->transform.position().y;
    const float move0 = road->move;
    const auto steps0 = engine.time().stepCount;
    engine.runFrames(6);
    const float steps = static_cast<float>(engine.time().stepCount - steps0);
    ASSERT_GT(steps, 0) << c.name;
    const float expected = road->speed * c.factor * engine.time().fixedDeltaTime * steps;
    EXPECT_NEAR(y0 - scroller->transform.position().y, expected, kEps) << c.name;
    EXPECT_NEAR(road->move - move0, expected, kEps) << c.name;
  }
}

// End to end: segments leave below -50, ask for the next and the chain stays whole.
TEST_F(RoadFixture, LongDriveKeepsAnUnbrokenRoad) {
  build({.shadows = {"shade"}});
  road->speed = 40;  // about 50 segments go by in 20 s
  engine.runSeconds(20);

  std::vector<float> ys = activeY("road0");
  ASSERT_EQ(ys.size(), 5u);
  EXPECT_GE(ys.front(), RoadDespawn::kLeaveY - 1);
  for (std::size_t i = 1; i < ys.size(); ++i) EXPECT_NEAR(ys[i] - ys[i - 1], SpawnRoad::kSegmentLength, kEps);
  // The next placement goes right above the top segment.
  EXPECT_NEAR(road->positiony - road->move, ys.back() + SpawnRoad::kSegmentLength, kEps);
  for (float y : activeY("deco")) EXPECT_GE(y, RoadDespawn::kLeaveY - 1);
  // Shadows sit on live segments only, at their shadow points.
  for (SceneObject* shade : *pooler->queue("shade")) {
    if (!shade->activeSelf()) continue;
    ASSERT_NE(shade->parent(), nullptr);
    EXPECT_EQ(shade->parent()->name, "shadowPoint");
    EXPECT_TRUE(shade->parent()->parent()->activeSelf());
    EXPECT_NEAR(shade->transform.localPosition.y, 0, kEps);
  }
}

// Pieces go on and off and change parents all the time; none of it may reach the heap, not even
// the first use of a piece or of a shadow point.
TEST_F(RoadFixture, DrivingAllocatesNothing) {
  build({.shadows = {"shade", "bridge"}});
  road->speed = 40;
  engine.runFrames(1);
  const long before = lanefire::testing::allocationCount();
  engine.runSeconds(20);
  EXPECT_EQ(lanefire::testing::allocationCount() - before, 0);
}

TEST_F(RoadFixture, AboutOneSegmentInFourGetsAShadow) {
  build({.shadows = {"shade", "bridge"}});
  stop->Stop = true;
  engine.runFrames(1);
  int shaded = 0;
  const int placements = 400;
  for (int i = 0; i < placements; ++i) {
    SceneObject* next = (*pooler->queue("road0"))[0];
    next->SetActive(false);
    auto* despawn = next->get<RoadDespawn>();
    if (despawn->shadowObject) {  // give the shadow back as the segment would on leaving
      despawn->shadowObject->SetActive(false);
      despawn->shadowObject = nullptr;
    }
    road->SpawnPooledRoad();
    if (despawn->shadowObject) {
      ++shaded;
      EXPECT_EQ(despawn->shadowObject->parent(), despawn->shadowPoint);
    }
  }
  // One in four is 100 of 400; one in two or one in eight falls well outside.
  EXPECT_GT(shaded, 70);
  EXPECT_LT(shaded, 130);
}

TEST_F(RoadFixture, HideBridgesTakesOnlyBridgesOff) {
  build({.shadows = {"shade", "bridge"}});
  stop->Stop = true;
  engine.runFrames(1);
  // Lay segments until both kinds of shadow are on the road; a chance of one in four each time.
  for (int i = 0; i < 60 && (activeCount("shade") == 0 || activeCount("bridge") == 0); ++i) {
    (*pooler->queue("road0"))[0]->SetActive(false);
    road->SpawnPooledRoad();
  }
  ASSERT_GT(activeCount("bridge"), 0);
  ASSERT_GT(activeCount("shade"), 0);
  const int shades = activeCount("shade");

  road->HideBridges();
  EXPECT_EQ(activeCount("bridge"), 0);
  EXPECT_EQ(activeCount("shade"), shades);
}

TEST_F(RoadFixture, SetNextLevelCyclesTheRoadKindsAndShowsTheBanner) {
  testing::LocalizationSandbox sandbox;
  LocalizationManager::i().init("English");
  build();
  auto* score = engine.scene().create("Score").add<ScoreController>();
  auto* banner = engine.scene().create("Banner").add<platform::Text>();
  road->LevelText = banner;
  auto overlay = std::make_shared<platform::AnimatorController>();
  overlay->addBool("Show").emptyState("Idle");
  SceneObject& levelAlpha = engine.scene().create("LevelAlpha");
  auto* overlayAnim = levelAlpha.add<platform::Animator>();
  overlayAnim->controller = overlay;
  road->levelAlpha = &levelAlpha;
  engine.runFrames(1);

  const int expectedNext[] = {1, 2, 3, 4, 0};
  for (int from = 0; from < 5; ++from) {
    road->nextRoad = from;
    score->level = from + 2;
    road->SetNextLevel();
    EXPECT_EQ(road->nextRoad, expectedNext[from]);
    EXPECT_EQ(banner->text, std::string("Level ").append(std::to_string(from + 2)));
    EXPECT_TRUE(overlayAnim->GetBool("Show"));
    overlayAnim->SetBool("Show", false);
  }
}

TEST_F(RoadFixture, RemoveHolesAndRocketsClearsBothPoolsAndTheSigns) {
  build();
  // A second pooler with the hazard pools takes over as the instance.
  auto* hazards = engine.scene().create("Hazards").add<ObjectPooler>();
  hazards->pools = {{"Hole", plainTemplate("hole"), 2}, {"Rocket", plainTemplate("rocket"), 2}};
  auto* rockets = engine.scene().create("Rockets").add<SpawnRocket>();
  rockets->rocketSigns = {&engine.scene().create("sign0"), &engine.scene().create("sign1")};
  engine.scene().flush();
  for (const char* tag : {"Hole", "Rocket"}) hazards->SpawnFromPool(tag, {}, platform::Quat::identity());

  road->RemoveHolesAndRockets();
  for (const char* tag : {"Hole", "Rocket"})
    for (SceneObject* o : *hazards->queue(tag)) EXPECT_FALSE(o->activeSelf()) << tag;
  for (SceneObject* sign : rockets->rocketSigns) EXPECT_FALSE(sign->activeSelf());
}

}  // namespace
}  // namespace game
