// The golden run: a fixed scripted session, played headless on a save in memory that is past the
// first start's tutorial, must end in the state whose hash is written below. Any change that alters
// play shows here, on purpose or not.
#include <gtest/gtest.h>

#include <algorithm>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <string>

#include "game/flow/score_controller.h"
#include "game/flow/stop_controller.h"
#include "game/powerups/power_up_controller.h"
#include "game/progress/onboarding_controller.h"
#include "game/scene/game_scene.h"
#include "platform/app/engine.h"
#include "platform/input/input_script.h"

namespace {

// The state after kFrames frames of tests/data/golden_run.input with seed 1.
constexpr std::uint64_t kGoldenStateHash = 0x7718a47c74aa165a;
constexpr long long kFrames = 3000;  // 50 s at 60 frames a second

TEST(GoldenRun, TheScriptedSessionEndsInTheStateWrittenHere) {
  platform::InputScript script;
  std::string error;
  ASSERT_TRUE(script.load(LANEFIRE_TEST_DATA_DIR "/golden_run.input", &error)) << error;
  ASSERT_LT(script.lastFrame(), kFrames);

  platform::Engine engine(platform::EngineConfig{.seed = 1, .storePath = ":memory:", .echoLog = false});
  game::GameSceneObjects o;
  ASSERT_TRUE(game::GameScene::build(engine, &error, &o)) << error;
  game::OnboardingController::instance->Onboarded = 1;  // past the first start's tutorial

  float leftmost = 1e9f, rightmost = -1e9f;
  long long pausedFrames = 0;
  for (long long f = 0; f < kFrames; ++f) {
    script.feed(engine.time().frameCount, engine.input(), engine.screenWidth(), engine.screenHeight());
    engine.frame(engine.config().frameTime);
    const float x = game::PowerUpController::instance->actualPlayer->transform.position().x;
    leftmost = std::min(leftmost, x);
    rightmost = std::max(rightmost, x);
    if (engine.time().timeScale == 0) ++pausedFrames;
  }

  // The script did what it says, so the figure is of a real run: Play was tapped, the car went from
  // kerb to kerb, the back key paused for about a second and Resume let the run go on.
  const game::StopController* stop = game::StopController::instance;
  EXPECT_FALSE(stop->Stop);
  EXPECT_FALSE(stop->End);
  EXPECT_GT(rightmost - leftmost, 2.0f);
  EXPECT_GT(pausedFrames, 30);
  EXPECT_LT(pausedFrames, 120);
  EXPECT_GT(game::ScoreController::instance->distance, 1.5f);

  char actual[32];
  std::snprintf(actual, sizeof actual, "0x%016" PRIx64, engine.stateHash());
  EXPECT_EQ(engine.stateHash(), kGoldenStateHash)
      << "The golden run ended in another state (stateHash " << actual << "): play has changed.\n"
      << "If the change of play is meant (new traffic, new weapons, other tuning...), put " << actual
      << " in kGoldenStateHash in tests/game/flow/golden_run_test.cpp and say why play changed in the commit "
         "message. If it is not meant (a refactor, a speed-up), the change has altered play: find out why.";
}

}  // namespace
