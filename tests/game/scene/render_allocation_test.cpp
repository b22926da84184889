// Drawing the running game: once a run is under way, a frame's picture allocates nothing, even as
// the HUD's distance counts up and every new number is measured, fitted and drawn.
#include <gtest/gtest.h>

#include "game/game.h"
#include "game/scene/game_scene.h"
#include "platform/app/engine.h"
#include "platform/render/render_system.h"
#include "platform/ui/button.h"
#include "tests/support/allocation_counter.h"

using namespace platform;

namespace {

TEST(GameRendering, DrawingFramesOfARunAllocatesNothing) {
  Engine engine(EngineConfig{.seed = 3, .echoLog = false});
  game::GameSceneObjects o;
  std::string error;
  ASSERT_TRUE(game::GameScene::build(engine, &error, &o)) << error;
  game::OnboardingController::instance->Onboarded = 1;  // past the first start's tutorial
  auto frame = [&] {
    engine.runFrames(1);
    engine.renderer().render();
  };
  for (int i = 0; i < 3; ++i) frame();
  o.playButton->get<Button>()->click();
  engine.input().pointerDown(engine.screenWidth() * 0.9f, engine.screenHeight() * 0.75f);
  // Warm-up: every glyph the HUD shows has been drawn once.
  for (int i = 0; i < 120; ++i) frame();
  const float distanceBefore = game::ScoreController::instance->distance;

  const long before = lanefire::testing::allocationCount();
  for (int i = 0; i < 600; ++i) frame();
  EXPECT_EQ(lanefire::testing::allocationCount() - before, 0);

  // The distance (km) really did count up under the counter: the HUD drew hundreds of new strings.
  EXPECT_GE(game::ScoreController::instance->distance, distanceBefore + 0.2f);
}

}  // namespace
