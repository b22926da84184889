// Physics steps against frames, delayed calls and sequences under pause and deactivation.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/app/engine.h"
#include "platform/core/scene.h"
#include "tests/support/allocation_counter.h"
#include "tests/support/case_name.h"

using namespace platform;

namespace {

struct StepCounter : Component {
  int steps = 0, frames = 0;
  void onPhysicsStep() override { ++steps; }
  void onFrame() override { ++frames; }
};

struct TimeScaleCase {
  float scale;
  int stepsPerSecond;
};

class StepsPerFrame : public ::testing::TestWithParam<TimeScaleCase> {};

TEST_P(StepsPerFrame, FixedStepsFollowGameTimeFramesDoNot) {
  Engine engine(EngineConfig{.echoLog = false});
  auto* c = engine.scene().create("c").add<StepCounter>();
  engine.time().timeScale = GetParam().scale;
  engine.runFrames(600);  // ten seconds of 1/60 s frames
  // A 1/60 s frame is shorter than the 0.02 s step, so this exact count needs unused time carried
  // from frame to frame: ten seconds give 500 steps at scale 1 and 250 at scale 0.5.
  EXPECT_EQ(c->steps, GetParam().stepsPerSecond * 10);
  EXPECT_EQ(c->frames, 600);
  // A scale below zero pauses: game time never runs backwards.
  EXPECT_NEAR(engine.time().time, 10.0 * std::max(0.0f, GetParam().scale), 1e-6);
}

// The zero and the negative scale both read "0 steps"; the index is passed along because gtest
// needs names unique within a suite.
INSTANTIATE_TEST_SUITE_P(TimeScales, StepsPerFrame,
                         ::testing::Values(TimeScaleCase{1.0f, 50}, TimeScaleCase{0.5f, 25}, TimeScaleCase{0.0f, 0},
                                           TimeScaleCase{-1.0f, 0}),
                         [](const ::testing::TestParamInfo<TimeScaleCase>& info) {
                           return lanefire::testing::caseName(info.index,
                                                              std::to_string(info.param.stepsPerSecond) + " steps");
                         });

TEST(Steps, ASlowFrameIsCappedInsteadOfSpiralling) {
  Engine engine(EngineConfig{.echoLog = false});
  auto* c = engine.scene().create("c").add<StepCounter>();
  engine.frame(5.0f);  // a five-second hitch owes 250 steps
  EXPECT_EQ(c->steps, engine.time().maxStepsPerFrame);
  // This frame owes one step of its own; had the unpaid part of the 250 been kept, it would go on
  // paying that off.
  engine.frame(0.02f);
  EXPECT_LE(c->steps, engine.time().maxStepsPerFrame + 2);  // the debt was dropped
}

struct Timed : Component {
  int calls = 0;
  std::vector<std::string> events;
  Sequence Countdown(int from) {  // by value: the frame outlives the caller
    for (int i = from; i > 0; --i) {
      events.push_back(std::to_string(i));
      co_await waitSeconds(1.0f);
    }
    events.push_back("go");
  }
  // Has no end of its own, so something outside must stop it. Without the co_await in each pass,
  // the loop would never let the frame finish.
  Sequence EveryFrame() {
    for (;;) {
      events.push_back("f");
      co_await nextFrame();
    }
  }
};

TEST(DelayedCalls, RunAfterGameTimeAndHoldWhilePaused) {
  Engine engine(EngineConfig{.echoLog = false});
  auto* t = engine.scene().create("t").add<Timed>();
  engine.runFrames(1);
  // Due after 0.5 s of game time: 0.4 s pass, five seconds at scale 0 add nothing, and 0.2 s more
  // make 0.6 s, so it runs once and its name stops being pending.
  t->invoke("Ping", 0.5f, [t] { ++t->calls; });
  EXPECT_TRUE(t->isInvoking("Ping"));
  engine.runSeconds(0.4);
  EXPECT_EQ(t->calls, 0);
  engine.time().timeScale = 0;
  engine.runSeconds(5);
  EXPECT_EQ(t->calls, 0);
  engine.time().timeScale = 1;
  engine.runSeconds(0.2);
  EXPECT_EQ(t->calls, 1);
  EXPECT_FALSE(t->isInvoking("Ping"));
}

// The first delayed calls of a session come late (a death's sound minutes into play): room for them
// is there from the start, so scheduling one touches the heap only for what it carries.
// A name longer than a short string's room (the game's operation names often are) is kept in the
// call too.
TEST(DelayedCalls, TheFirstCallsOfASessionAllocateNothing) {
  // The second name has 24 characters, more than common std::string types hold inline, so a string
  // copy made while scheduling would show in the count.
  for (const char* name : {"Ping", "RiverStopSpawningSetTrue"}) {
    Engine engine(EngineConfig{.echoLog = false});
    auto* t = engine.scene().create("t").add<Timed>();
    engine.runFrames(1);
    const long before = lanefire::testing::allocationCount();
    for (int i = 0; i < 8; ++i) t->invoke(name, 0.1f * static_cast<float>(i), [t] { ++t->calls; });
    engine.runSeconds(1);
    EXPECT_EQ(lanefire::testing::allocationCount() - before, 0) << name;
    EXPECT_EQ(t->calls, 8) << name;
  }
}

TEST(DelayedCalls, CancelByNameLeavesOthers) {
  Engine engine(EngineConfig{.echoLog = false});
  auto* t = engine.scene().create("t").add<Timed>();
  engine.runFrames(1);
  t->invoke("A", 0.1f, [t] { t->events.push_back("A"); });
  t->invoke("B", 0.1f, [t] { t->events.push_back("B"); });
  // The two long names differ only at the front, and cancelling one must spare the other. All four
  // calls share one delay, so the expected list also fixes that equal times run in the order
  // scheduled.
  t->invoke("DeactivateRestartAndShopButtons", 0.1f, [t] { t->events.push_back("long"); });
  t->invoke("ActivateRestartAndShopButtons", 0.1f, [t] { t->events.push_back("other long"); });
  t->cancelInvoke("A");
  t->cancelInvoke("DeactivateRestartAndShopButtons");
  EXPECT_TRUE(t->isInvoking("ActivateRestartAndShopButtons"));
  engine.runSeconds(0.5);
  EXPECT_EQ(t->events, (std::vector<std::string>{"B", "other long"}));
}

TEST(Sequences, WaitGameTimeHoldAtTimeScaleZeroAndEndOnDeactivation) {
  Engine engine(EngineConfig{.echoLog = false});
  auto* t = engine.scene().create("t").add<Timed>();
  engine.runFrames(1);
  t->startSequence(t->Countdown(3));
  engine.runFrames(1);
  EXPECT_EQ(t->events, (std::vector<std::string>{"3"}));
  engine.time().timeScale = 0;
  engine.runSeconds(10);
  EXPECT_EQ(t->events.size(), 1u);
  engine.time().timeScale = 1;
  // The wait begun at "3" lasts one second; 1.05 s gets past it with a margin for frame rounding,
  // yet stays short of the next one.
  engine.runSeconds(1.05);
  EXPECT_EQ(t->events, (std::vector<std::string>{"3", "2"}));
  t->object().SetActive(false);
  // Each five-second stretch is longer than the two seconds the countdown had left, so a sequence
  // that merely paused would add "1" and "go" once the object is back on.
  engine.runSeconds(5);
  t->object().SetActive(true);
  engine.runSeconds(5);
  EXPECT_EQ(t->events, (std::vector<std::string>{"3", "2"}));  // ended, not paused
  EXPECT_EQ(engine.scene().scheduler().runningSequences(), 0u);
}

TEST(Sequences, StartingThemAllocatesNothingEvenTheFirstOrManyAtOnce) {
  struct Waves : Component {
    int ended = 0;
    Sequence Wave(float wait) {
      co_await waitSeconds(wait);
      ++ended;
    }
  };
  Engine engine(EngineConfig{.echoLog = false});
  auto* t = engine.scene().create("t").add<Waves>();
  engine.runFrames(1);
  const long before = lanefire::testing::allocationCount();
  for (int wave = 0; wave < 3; ++wave) {
    // A coroutine frame normally comes from the heap, so a zero count needs memory set aside
    // beforehand. Each wave waits one second and gets 1.5 s, so its 20 sequences end before the
    // next 20 start.
    for (int i = 0; i < 20; ++i) t->startSequence(t->Wave(1));
    engine.runSeconds(1.5);
  }
  EXPECT_EQ(lanefire::testing::allocationCount() - before, 0);
  EXPECT_EQ(t->ended, 60);
  EXPECT_EQ(engine.scene().scheduler().runningSequences(), 0u);
}

TEST(Sequences, NextFrameResumesEveryFrameAndDiesWithItsObject) {
  Engine engine(EngineConfig{.echoLog = false});
  auto& o = engine.scene().create("t");
  auto* t = o.add<Timed>();
  engine.runFrames(1);
  t->startSequence(t->EveryFrame());
  engine.runFrames(3);
  EXPECT_EQ(t->events.size(), 3u);
  engine.scene().destroy(o);  // outside a frame: at once
  engine.runFrames(3);
  // The component went with its object, so t must not be read here; the scheduler's count shows
  // that the sequence is gone.
  EXPECT_EQ(engine.scene().scheduler().runningSequences(), 0u);
}

TEST(Sequences, ASequenceMayDeactivateItsOwnObject) {
  struct SelfStop : Component {
    int after = 0;
    // Destroying a coroutine while it executes is undefined behaviour, so its removal has to wait
    // until it suspends at the second nextFrame. It is not resumed from there, which leaves after
    // at 1, not 2.
    Sequence Run() {
      co_await nextFrame();
      object().SetActive(false);  // kills this very sequence while it runs
      ++after;                    // still finishes the current slice safely
      co_await nextFrame();
      ++after;
    }
  };
  Engine engine(EngineConfig{.echoLog = false});
  auto* s = engine.scene().create("s").add<SelfStop>();
  engine.runFrames(1);
  s->startSequence(s->Run());
  engine.runFrames(5);
  EXPECT_EQ(s->after, 1);
  EXPECT_EQ(engine.scene().scheduler().runningSequences(), 0u);
}

}  // namespace
