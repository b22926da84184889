// The whole scene, played the way a player plays it: through taps and a held finger.
#include "game/scene/game_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/game.h"
#include "platform/app/engine.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_library.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_layout.h"
#include "tests/support/allocation_counter.h"

using namespace platform;

namespace {

struct GameSceneTest : ::testing::Test {
  Engine engine{EngineConfig{.seed = 3, .echoLog = false}};
  game::GameSceneObjects o;

  void SetUp() override {
    std::string error;
    ASSERT_TRUE(game::GameScene::build(engine, &error, &o)) << error;
    game::OnboardingController::instance->Onboarded = 1;  // past the first start's tutorial
  }
  void tap(SceneObject& widget) {
    Rect r = widget.get<RectLayout>()->screenRect();
    Vec2 c{r.x + r.w / 2, r.y + r.h / 2};
    engine.input().pointerDown(c.x, c.y);
    engine.runFrames(1);
    engine.input().pointerUp(c.x, c.y);
    engine.runFrames(1);
  }
  std::vector<SceneObject*> activeSegments() {
    std::vector<SceneObject*> out;
    for (const game::RoadKind& kind : game::kRoadKinds)
      for (SceneObject* s : *game::ObjectPooler::instance->queue(kind.poolTag))
        if (s->activeInHierarchy()) out.push_back(s);
    std::sort(out.begin(), out.end(),
              [](SceneObject* a, SceneObject* b) { return a->transform.position().y < b->transform.position().y; });
    return out;
  }
};

TEST_F(GameSceneTest, OpensInTheShopWithTheFirstCarOnItsStartPlace) {
  engine.runFrames(3);
  ASSERT_NE(game::StopController::instance, nullptr);
  EXPECT_TRUE(game::StopController::instance->Stop);
  EXPECT_TRUE(game::StopController::instance->End);
  EXPECT_TRUE(o.startScreen->activeInHierarchy());
  EXPECT_FALSE(o.hud->activeInHierarchy());
  EXPECT_TRUE(o.cars[0]->activeInHierarchy());
  for (int i = 1; i < 5; ++i) EXPECT_FALSE(o.cars[static_cast<std::size_t>(i)]->activeSelf());
  EXPECT_EQ(game::PowerUpController::instance->actualPlayer, o.cars[0]);
  EXPECT_EQ(activeSegments().size(), 5u);
  EXPECT_FALSE(engine.log().contains("doesn't exist"));
  EXPECT_EQ(engine.application().targetFrameRate, 120);  // the desktop host paces to it
}

TEST_F(GameSceneTest, ARunDrivenByAHeldFingerCountsAKilometreIn28Seconds) {
  engine.runFrames(3);
  tap(*o.playButton);
  auto* stop = game::StopController::instance;
  ASSERT_FALSE(stop->Stop);
  ASSERT_FALSE(stop->End);
  EXPECT_TRUE(o.hud->activeInHierarchy());
  SceneObject& car = *game::PowerUpController::instance->actualPlayer;
  const float rowY = car.transform.position().y;
  const float startX = car.transform.position().x;
  auto* score = game::ScoreController::instance;
  const float startDistance = score->distance;

  // Hold a finger near the right edge of the road, below the HUD.
  engine.input().pointerDown(engine.screenWidth() * 0.9f, engine.screenHeight() * 0.75f);
  const float roadStartY = o.road->transform.position().y;
  for (int second = 0; second < 28; ++second) {
    engine.runSeconds(1);
    ASSERT_NEAR(car.transform.position().y, rowY, 1e-4f) << "second " << second;
  }
  EXPECT_GT(car.transform.position().x, startX + 1.0f);
  EXPECT_NEAR(score->distance - startDistance, 1.0f, 1e-3f);
  EXPECT_EQ(score->distanceText->text, "1.00 km");

  // The road has moved on by many pieces and still joins up: no gap between the pieces in play,
  // and they cover everything the camera sees.
  EXPECT_LT(o.road->transform.position().y, roadStartY - 3 * game::SpawnRoad::kSegmentLength);
  auto segs = activeSegments();
  ASSERT_GE(segs.size(), 2u);
  for (std::size_t i = 1; i < segs.size(); ++i)
    EXPECT_NEAR(segs[i]->transform.position().y - segs[i - 1]->transform.position().y, game::SpawnRoad::kSegmentLength,
                1e-3f);
  Camera* cam = Camera::main;
  ASSERT_NE(cam, nullptr);
  float camY = cam->transform().position().y;
  EXPECT_LT(segs.front()->transform.position().y - game::SpawnRoad::kSegmentLength / 2, camY - cam->orthographicSize);
  EXPECT_GT(segs.back()->transform.position().y + game::SpawnRoad::kSegmentLength / 2, camY + cam->orthographicSize);
}

// A finger at the very edge of the screen, or beyond the kerb, takes the car to the kerb and no
// further; coming back from there is immediate.
TEST_F(GameSceneTest, TheCarStaysBetweenTheKerbs) {
  engine.runFrames(3);
  tap(*o.playButton);
  SceneObject& car = *game::PowerUpController::instance->actualPlayer;
  auto* edges = o.cars[0]->parent()->get<game::RoadEdges>();
  ASSERT_NE(edges, nullptr);
  const float y = engine.screenHeight() * 0.75f;
  for (float screenX : {static_cast<float>(engine.screenWidth() - 1), 0.0f}) {
    engine.input().pointerDown(screenX, y);
    float furthest = car.transform.position().x;
    for (int frame = 0; frame < 240; ++frame) {
      engine.runFrames(1);
      const float x = car.transform.position().x;
      furthest = screenX > 0 ? std::max(furthest, x) : std::min(furthest, x);
    }
    engine.input().pointerUp(screenX, y);
    engine.runFrames(1);
    EXPECT_NEAR(furthest, screenX > 0 ? edges->right : edges->left, 0.02f) << "finger at " << screenX;
  }
}

TEST_F(GameSceneTest, ThePauseButtonStopsTheRunAndResumeGoesOn) {
  engine.runFrames(3);
  tap(*o.playButton);
  engine.runSeconds(1);
  tap(*o.pauseButton);
  auto* stop = game::StopController::instance;
  EXPECT_TRUE(stop->End);
  EXPECT_EQ(engine.time().timeScale, 0);
  engine.runFrames(20);  // the panel pops in on real time
  EXPECT_TRUE(o.pausePanel->find("Panel")->activeInHierarchy());
  float d = game::ScoreController::instance->distance;
  engine.runSeconds(2);
  EXPECT_EQ(game::ScoreController::instance->distance, d);
  tap(*o.pausePanel->find("Panel/Box/ResumeButton"));
  EXPECT_FALSE(stop->End);
  EXPECT_EQ(engine.time().timeScale, 1);
}

// Only the road kind in play and the next have their pictures made ahead, through every level
// change and round from the last kind to the first.
TEST_F(GameSceneTest, TheRoadKindInPlayAndTheNextAreMadeAheadTheOthersSetAside) {
  engine.runFrames(3);
  SpriteLibrary& sprites = engine.sprites();
  for (int change = 0; change <= game::kRoadKindCount; ++change) {
    const int now = game::SpawnRoad::Instance->nextRoad;
    for (int k = 0; k < game::kRoadKindCount; ++k) {
      const bool near = k == now || k == (now + 1) % game::kRoadKindCount;
      const std::string name(game::kRoadKinds[static_cast<std::size_t>(k)].name);
      for (const char* what : {"road_", "verge_", "bridge_"})
        EXPECT_EQ(sprites.get(what + name)->madeAhead, near) << what << name << " with kind " << now << " in play";
    }
    game::SpawnRoad::Instance->SetNextLevel();
    engine.runFrames(1);
  }
}

// Pools make everything up front: once a run is under way, a minute of driving, steering and pausing
// touches the heap not once.
TEST_F(GameSceneTest, AMinuteOfPlayAllocatesNothing) {
  engine.runFrames(3);
  tap(*o.playButton);
  const float y = engine.screenHeight() * 0.75f;
  engine.input().pointerDown(60, y);
  engine.runSeconds(1);
  const long before = lanefire::testing::allocationCount();
  for (int second = 0; second < 60; ++second) {
    engine.input().pointerMove(second % 2 ? 60.0f : engine.screenWidth() - 60.0f, y);
    if (second == 30) game::StopController::instance->PauseGame();
    if (second == 32) game::StopController::instance->UnPauseGame();
    engine.runSeconds(1);
  }
  EXPECT_EQ(lanefire::testing::allocationCount() - before, 0);
  EXPECT_GT(game::ScoreController::instance->distance, 1.5f);
}

TEST(GameSceneDeterminism, SameSeedSameStateAfterAMinute) {
  auto run = [](std::uint64_t seed) {
    Engine engine(EngineConfig{.seed = seed, .echoLog = false});
    game::GameSceneObjects o;
    EXPECT_TRUE(game::GameScene::build(engine, nullptr, &o));
    game::OnboardingController::instance->Onboarded = 1;  // past the first start's tutorial
    engine.runFrames(3);
    o.playButton->get<Button>()->click();
    engine.input().pointerDown(50, 700);
    engine.runSeconds(60);
    return engine.stateHash();
  };
  EXPECT_EQ(run(5), run(5));
}

// Every pool takes its size from the tuning file: a pool the file does not size, or a size for a pool
// the scene does not build (a misspelt tag), stops the build with the field named and nothing left over.
TEST(GameScenePools, ATuningThatDoesNotSizeEveryPoolBuildsNothing) {
  struct Case {
    const char* drop;
    const char* add;
    const char* expected;
  };
  for (const Case& c : {Case{"Coin", nullptr, "tuning.json: pools.Coin is missing"},
                        Case{nullptr, "Coins", "tuning.json: pools.Coins is no pool the scene builds"}}) {
    Engine engine(EngineConfig{.echoLog = false});
    game::Tuning tuning;
    std::string error;
    ASSERT_TRUE(game::GameScene::loadTuning(engine, tuning, error)) << error;
    if (c.drop) tuning.pools.erase(c.drop);
    if (c.add) tuning.pools[c.add] = 5;
    const std::size_t before = engine.scene().objectCount();
    EXPECT_FALSE(game::GameScene::build(engine, tuning, &error));
    EXPECT_TRUE(error.ends_with(c.expected)) << error;
    EXPECT_TRUE(engine.log().contains(c.expected));
    EXPECT_EQ(engine.scene().objectCount(), before);
    engine.runFrames(2);
    EXPECT_EQ(game::StopController::instance, nullptr);
  }
}

}  // namespace
