// The developers' frame-rate read-out: its text, its smoothing and the F3 switch.
#include "game/flow/fps_display.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/app/engine.h"
#include "platform/input/input.h"

namespace {

// 1/60 s is 16.67 ms, rounded to 16.7. A frame time of 0 must read as 0 fps and not divide by
// zero.
TEST(FPSDisplay, ReadsMillisecondsWithOneDecimalAndWholeFramesPerSecond) {
  struct Case {
    float deltaTime;
    const char* text;
  };
  for (const Case c :
       {Case{1.0f / 60, "16.7 ms (60 fps)"}, Case{0.04f, "40.0 ms (25 fps)"}, Case{0, "0.0 ms (0 fps)"}}) {
    char text[48];
    game::FPSDisplay::Format(c.deltaTime, text, sizeof text);
    EXPECT_STREQ(text, c.text);
  }
}

TEST(FPSDisplay, SmoothsRealFrameTimeAndShowsOnlyAfterF3) {
  platform::Engine engine(platform::EngineConfig{.echoLog = false});
  auto* fps = engine.scene().create("FPS").add<game::FPSDisplay>();
  engine.time().timeScale = 0;  // real time, not game time
  engine.runFrames(1);
  // Each frame moves the value a tenth of the way to the real frame time: from 0, the first gives
  // 0.1/60. After 200 more the remainder, 0.9 to the power 201, is far below the tolerance.
  EXPECT_NEAR(fps->deltaTime, 0.1f / 60, 1e-6f);
  engine.runFrames(200);
  EXPECT_NEAR(fps->deltaTime, 1.0f / 60, 1e-4f);
  EXPECT_FALSE(fps->shown);
  // One press shows it and the next hides it; the release in between changes nothing.
  for (bool expected : {true, false}) {
    engine.input().keyDown(platform::keys::F3);
    engine.runFrames(1);
    engine.input().keyUp(platform::keys::F3);
    engine.runFrames(1);
    EXPECT_EQ(fps->shown, expected);
  }
}

}  // namespace
