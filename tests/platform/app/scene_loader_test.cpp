// Loading a scene behind the one on screen: progress as the share of the planned work done, the new
// scene built as the engine's own while its steps run, its clock starting when it takes over, work
// on threads of its own, and a failed load stopping the application.
#include "platform/app/scene_loader.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/app/engine.h"
#include "platform/core/scene.h"

namespace {

using platform::Engine;
using platform::LoadPlan;
using platform::SceneLoad;

TEST(SceneLoader, ProgressIsTheWeightDoneUpToNineTenthsThenOneOnceTheSceneHasTakenOver) {
  Engine engine(platform::EngineConfig{.echoLog = false});
  engine.scenes().add([](Engine&, LoadPlan&) { return true; });
  engine.scenes().add([](Engine&, LoadPlan& plan) {
    plan.step(1, [] { return true; });
    plan.step(3, [] { return true; });  // three times the cost of the first
    return true;
  });
  engine.scenes().budgetSeconds = 1e-9;  // one step a frame
  SceneLoad* load = engine.scenes().loadAsync(1);
  ASSERT_NE(load, nullptr);
  EXPECT_EQ(engine.scenes().loadAsync(1), nullptr);  // one load at a time
  std::vector<float> seen;
  for (int i = 0; i < 3; ++i) {
    engine.runFrames(1);
    seen.push_back(load->progress());
  }
  EXPECT_FLOAT_EQ(seen[0], 0.9f * 0.25f);
  // All done: one frame at 0.9 for the loading screen to show its full bar, and the new scene
  // takes over at the start of the frame after it.
  EXPECT_FLOAT_EQ(seen[1], 0.9f);
  EXPECT_TRUE(load->isDone());
  EXPECT_FLOAT_EQ(seen[2], 1.0f);
  EXPECT_EQ(engine.scenes().activeIndex(), 1);
}

TEST(SceneLoader, StepsBuildTheNewSceneAsTheEnginesOwnAndItsClockStartsWhenItTakesOver) {
  Engine engine(platform::EngineConfig{.echoLog = false});
  engine.scene().create("LoadingScreen");
  platform::Scene* built = nullptr;
  engine.scenes().add([](Engine&, LoadPlan&) { return true; });
  engine.scenes().add([&](Engine& e, LoadPlan& plan) {
    plan.step(1, [&] {
      built = &e.scene();
      e.scene().create("Game");
      return e.time().frameCount == 0;  // the new scene's clock, not the loading screen's
    });
    return true;
  });
  engine.runFrames(30);  // the loading screen has run a while
  ASSERT_NE(engine.scenes().loadAsync(1), nullptr);
  while (engine.scenes().activeIndex() != 1 && engine.time().frameCount < 100) {
    engine.runFrames(1);
    if (engine.scenes().activeIndex() != 1) {
      EXPECT_NE(&engine.scene(), built);  // still the loading screen on screen
      EXPECT_NE(engine.scene().find("LoadingScreen"), nullptr);
    }
  }
  ASSERT_EQ(engine.scenes().activeIndex(), 1);
  EXPECT_EQ(&engine.scene(), built);
  EXPECT_EQ(engine.scene().find("LoadingScreen"), nullptr);
  EXPECT_NE(engine.scene().find("Game"), nullptr);
  // The frame the new scene took over in was its first.
  EXPECT_EQ(engine.time().frameCount, 1);
}

TEST(SceneLoader, BackgroundWorkRunsOffTheEnginesThreadAndItsClosingStepOnIt) {
  Engine engine(platform::EngineConfig{.echoLog = false});
  const std::thread::id main = std::this_thread::get_id();
  std::atomic<bool> workOffMain{false};
  std::thread::id thenOn;
  std::atomic<bool> release{false};
  engine.scenes().add([](Engine&, LoadPlan&) { return true; });
  engine.scenes().add([&](Engine&, LoadPlan& plan) {
    plan.background(
        5,
        [&] {
          workOffMain = std::this_thread::get_id() != main;
          while (!release) std::this_thread::yield();
        },
        [&] {
          thenOn = std::this_thread::get_id();
          return true;
        });
    plan.step(5, [] { return true; });
    return true;
  });
  engine.scenes().budgetSeconds = 0.005;
  SceneLoad* load = engine.scenes().loadAsync(1);
  engine.runFrames(5);
  // The step after it ran while the work went on: half the weight is done, and frames go on.
  EXPECT_FLOAT_EQ(load->progress(), 0.45f);
  EXPECT_FALSE(load->isDone());
  release = true;
  for (int i = 0; i < 200 && !load->isDone(); ++i) {
    engine.runFrames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(load->isDone());
  EXPECT_TRUE(workOffMain);
  EXPECT_EQ(thenOn, main);
}

TEST(SceneLoader, WorkAheadRunsInOrderOffTheEnginesThreadAndALoadCanWaitForIt) {
  Engine engine(platform::EngineConfig{.echoLog = false});
  using Ahead = platform::SceneLoader::Ahead;
  platform::SceneLoader& scenes = engine.scenes();
  const std::thread::id main = std::this_thread::get_id();
  std::atomic<bool> release{false}, firstOver{false}, secondSawFirstOver{false}, offMain{true};
  std::vector<std::string> closed;
  std::thread::id closedOn;
  scenes.ahead(
      "first",
      [&] {
        offMain = offMain && std::this_thread::get_id() != main;
        while (!release) std::this_thread::yield();
        firstOver = true;
      },
      [&] {
        closed.push_back("first");
        closedOn = std::this_thread::get_id();
      });
  scenes.ahead(
      "second", [&] { secondSawFirstOver = firstOver.load(); }, [&] { closed.push_back("second"); });
  scenes.ahead("first", [] { ADD_FAILURE() << "a name given before is queued again"; });
  EXPECT_EQ(scenes.aheadState("first"), Ahead::Pending);
  EXPECT_EQ(scenes.aheadState("third"), Ahead::Unknown);

  scenes.add([](Engine&, LoadPlan&) { return true; });
  scenes.add([&](Engine&, LoadPlan& plan) {
    plan.step(1, [] { return true; });
    plan.await(1, [&] { return scenes.aheadState("second") == Ahead::Done ? 1.0 : 0.0; });
    return true;
  });
  scenes.budgetSeconds = 0.005;
  SceneLoad* load = scenes.loadAsync(1);
  engine.runFrames(5);
  EXPECT_FLOAT_EQ(load->progress(), 0.45f);  // the step; the wait holds the rest
  EXPECT_TRUE(closed.empty());
  release = true;
  for (int i = 0; i < 500 && !load->isDone(); ++i) {
    engine.runFrames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(load->isDone());
  EXPECT_EQ(closed, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(closedOn, main);
  EXPECT_TRUE(offMain);
  EXPECT_TRUE(secondSawFirstOver);  // one after the other, never side by side
  EXPECT_EQ(scenes.aheadState("first"), Ahead::Done);
}

TEST(SceneLoader, WorkAheadThatIsOverIsHandedOverWhenTheEngineGoesAndWhatHasNotBegunNeverRuns) {
  std::atomic<bool> began{false}, release{false}, secondRan{false};
  bool firstClosed = false;
  std::thread releaser;
  {
    Engine engine(platform::EngineConfig{.echoLog = false});
    engine.scenes().ahead(
        "first",
        [&] {
          began = true;
          while (!release) std::this_thread::yield();
        },
        [&] { firstClosed = true; });
    engine.scenes().ahead("second", [&] { secondRan = true; });
    while (!began) std::this_thread::yield();
    // The engine goes while the first job is still under way.
    releaser = std::thread([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      release = true;
    });
  }
  releaser.join();
  EXPECT_TRUE(firstClosed);
  EXPECT_FALSE(secondRan);
}

TEST(SceneLoader, AFailedStepStopsTheLoadKeepsTheSceneOnScreenAndAsksTheApplicationToQuit) {
  Engine engine(platform::EngineConfig{.echoLog = false});
  engine.scene().create("LoadingScreen");
  bool after = false;
  engine.scenes().add([](Engine&, LoadPlan&) { return true; });
  engine.scenes().add([&](Engine&, LoadPlan& plan) {
    plan.step(1, [] { return false; });
    plan.step(1, [&] { return after = true; });
    return true;
  });
  EXPECT_EQ(engine.scenes().loadAsync(7), nullptr);  // no such scene
  SceneLoad* load = engine.scenes().loadAsync(1);
  engine.runFrames(3);
  EXPECT_TRUE(load->failed());
  EXPECT_FALSE(load->isDone());
  EXPECT_FALSE(after);
  EXPECT_NE(engine.scene().find("LoadingScreen"), nullptr);
  EXPECT_TRUE(engine.application().quitRequested);
}

// A step is begun while the frame's share lasts only if the one before it says it will end not
// long after the share: steps of 4 ms against a 5 ms share go one a frame, never two (8 ms).
TEST(SceneLoader, AStepThatWouldRunWellPastTheShareWaitsForTheNextFrame) {
  Engine engine(platform::EngineConfig{.echoLog = false});
  int steps = 0;
  engine.scenes().add([](Engine&, LoadPlan&) { return true; });
  engine.scenes().add([&](Engine&, LoadPlan& plan) {
    for (int i = 0; i < 4; ++i)
      plan.step(1, [&] {
        ++steps;
        std::this_thread::sleep_for(std::chrono::milliseconds(4));
        return true;
      });
    return true;
  });
  engine.scenes().budgetSeconds = 0.005;
  ASSERT_NE(engine.scenes().loadAsync(1), nullptr);
  std::vector<int> stepsAfterFrame;
  for (int f = 0; f < 4; ++f) {
    engine.runFrames(1);
    stepsAfterFrame.push_back(steps);
  }
  EXPECT_EQ(stepsAfterFrame, (std::vector<int>{1, 2, 3, 4}));
}

}  // namespace
