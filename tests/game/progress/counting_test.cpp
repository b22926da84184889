// The counting number displays of the result screen and the reward rows, stepped one physics step
// (or one frame) at a time: frames of 0.02 s give exactly one step each.
#include <gtest/gtest.h>

#include <string>

#include "game/progress/count_down_to.h"
#include "game/progress/count_up_to.h"
#include "platform/app/engine.h"
#include "platform/ui/text.h"

namespace game {
namespace {

struct Counting : ::testing::Test {
  platform::Engine engine{platform::EngineConfig{.frameTime = 0.02f, .echoLog = false}};
  platform::SceneObject& o = engine.scene().create("Figure");
  platform::Text* text = o.add<platform::Text>();
  int done = 0;

  CountUpTo* up(const char* shown) {
    text->text = shown;
    auto* c = o.add<CountUpTo>();
    engine.runFrames(1);
    c->onCountingDone.push_back([this] { ++done; });
    return c;
  }
  CountDownTo* down(const char* shown, int target) {
    text->text = shown;
    auto* c = o.add<CountDownTo>();
    c->TargetNumber = target;
    engine.runFrames(1);
    return c;
  }
  void step() { engine.runFrames(1); }
};

TEST_F(Counting, SpeedModeReachesItsTargetOnThe51stStepAndSaysSoOnThe52nd) {
  CountUpTo* c = up("0");
  c->TargetNumber(100);
  for (int s = 1; s <= 50; ++s) {
    step();
    // 0.02 as a float is a hair under 0.02, so step s shows 2s - 1 rather than 2s.
    ASSERT_EQ(text->text, std::to_string(2 * s - 1)) << "step " << s;
  }
  step();
  EXPECT_EQ(text->text, "100");
  EXPECT_EQ(done, 0);
  step();
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(c->counting);
  engine.runFrames(10);
  EXPECT_EQ(text->text, "100");
  EXPECT_EQ(done, 1);
}

TEST_F(Counting, SpeedModeStartsFromTheShownNumberAndShowsItsSuffix) {
  CountUpTo* c = up("40");
  c->postFix = " km";
  c->TargetNumber(140);
  step();
  EXPECT_EQ(text->text, "41 km");  // 40 + 100 × 0.0199999…
  engine.runFrames(60);
  EXPECT_EQ(text->text, "140 km");
  EXPECT_EQ(done, 1);
}

TEST_F(Counting, SpeedModeEndsAtOnceWithoutTouchingTheTextWhenTheTargetIsNotAbove) {
  CountUpTo* c = up("90");
  c->TargetNumber(30);
  step();
  EXPECT_EQ(text->text, "90");
  EXPECT_EQ(done, 1);
  // An unreadable text counts from 0 and keeps the running value: here 90 from the last count.
  text->text = "n/a";
  c->TargetNumber(100);
  EXPECT_EQ(c->countUpFrom, 0);
  step();
  EXPECT_EQ(text->text, "91");
}

TEST_F(Counting, TimeModeShowsTheTargetOnItsLastFrameUpOrDown) {
  struct Case {
    const char* from;
    int target;
  } cases[] = {{"0", 50}, {"80", 20}};
  for (const Case& k : cases) {
    platform::SceneObject& figure = engine.scene().create(k.from);
    platform::Text* shown = figure.add<platform::Text>();
    shown->text = k.from;
    auto* c = figure.add<CountUpTo>();
    c->mode = CountUpTo::CountingMode::TIME;
    engine.runFrames(1);
    int finished = 0;
    c->onCountingDone.push_back([&finished] { ++finished; });
    c->TargetNumber(k.target);
    int last = std::stoi(k.from), frames = 0;
    std::string before;  // the text on the frame before the count said it was done
    while (finished == 0 && frames < 60) {
      before = shown->text;
      step();
      ++frames;
      const int now = std::stoi(shown->text);
      // Moves towards the target, never past it.
      ASSERT_TRUE(k.target > last ? now >= last && now <= k.target : now <= last && now >= k.target) << frames;
      last = now;
    }
    EXPECT_EQ(before, std::to_string(k.target)) << k.from;
    EXPECT_EQ(shown->text, std::to_string(k.target)) << k.from;
    // A second of 0.02 s frames shows the count (the last one may round to a 51st), then one says done.
    EXPECT_GE(frames, 51) << k.from;
    EXPECT_LE(frames, 52) << k.from;
  }
}

TEST_F(Counting, CountDownReachesItsTargetInItsTimeAndStopsWhereItIsStopped) {
  CountDownTo* c = down("250", 0);
  c->StartCounting();
  engine.runFrames(25);
  EXPECT_EQ(text->text, "125");
  c->StopCounting();
  engine.runFrames(10);
  EXPECT_EQ(text->text, "125");

  // Started again, it counts from what the text shows, over the whole duration again.
  c->StartCounting();
  engine.runFrames(49);
  EXPECT_GT(std::stoi(text->text), 0);
  engine.runFrames(2);
  EXPECT_EQ(text->text, "0");
  EXPECT_FALSE(c->counting);
}

}  // namespace
}  // namespace game
