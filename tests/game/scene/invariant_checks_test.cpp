// The checks the long runs carry: a game played as built breaks none of them; each rule, broken on
// purpose, is reported once, as one line that names it and the frame.
#include "game/scene/invariant_checks.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/game.h"
#include "platform/app/engine.h"
#include "platform/ui/rect_layout.h"

using namespace platform;

namespace {

// Stands in for the heap counter and moves only when a test changes it. It is never set back
// between games, so a check has to compare counts from frame to frame: what an earlier case added
// must not show up as an allocation in the next game.
long gFakeAllocations = 0;
long fakeAllocationCount() { return gFakeAllocations; }

struct Checked {
  Engine engine{EngineConfig{.seed = 6, .storePath = ":memory:", .echoLog = false}};
  game::GameSceneObjects o;
  game::InvariantChecks* checks = nullptr;
  std::vector<std::string> reports;
  Checked() {
    std::string error;
    EXPECT_TRUE(game::GameScene::build(engine, &error, &o)) << error;
    checks = o.controllers->add<game::InvariantChecks>();
    // The fake counter is hooked up before the first frame runs, so real allocations made by the
    // engine or the test never reach the check.
    checks->allocationCount = &fakeAllocationCount;
    checks->settleFrames = 30;
    // The callback holds this, so a Checked has to stay where it was constructed.
    checks->onBroken = [this](const std::string& line) { reports.push_back(line); };
    engine.runFrames(3);
    Rect r = o.playButton->get<RectLayout>()->screenRect();
    engine.input().pointerDown(r.x + r.w / 2, r.y + r.h / 2);
    engine.runFrames(1);
    engine.input().pointerUp(r.x + r.w / 2, r.y + r.h / 2);
    // Two seconds of driving take play past the 30 settling frames, so the allocation rule is
    // already in force when the constructor returns.
    engine.runSeconds(2);
  }
};

TEST(InvariantChecks, EachBrokenRuleIsReportedOnceByName) {
  struct Case {
    const char* rule;
    std::function<void()> breakIt;
    const char* says;
  };
  // Each lambda looks up its singleton when it is called, not when the table is built, so it
  // breaks the game made for its own case.
  const Case cases[] = {
      {"money", [] { game::MoneyController::instance->money = -5; }, "money is -5"},
      {"shop level", [] { game::ShopController::instance->laser = 11; }, "laser level is 11"},
      {"car level", [] { game::CarChangeController::instance->cars[2]->get<game::CarStats>()->gun = -1; },
       "car 3's levels are shield 0, gun -1"},
      {"level", [] { game::ScoreController::instance->level = 0; }, "the level is 0"},
      {"health",
       [] {
         game::HealthController* h = game::HealthController::instance;
         h->health = h->GetStartHealth() + 1;
       },
       "of a full"},
      {"pool", [] { game::ObjectPooler::instance->pools[0].size += 1; }, "objects, not its"},
      {"allocation", [] { ++gFakeAllocations; }, "the frame allocated 1 times on the heap"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    // A new game for each case, because the broken value stays broken and would be mixed into the
    // next rule's reports.
    Checked g;
    ASSERT_TRUE(g.reports.empty()) << g.reports[0];
    c.breakIt();
    // Apart from the allocation, the fault is still there on all three frames, so exactly one
    // report shows that a rule does not repeat itself.
    g.engine.runFrames(3);
    ASSERT_EQ(g.reports.size(), 1u);
    EXPECT_NE(g.reports[0].find(c.says), std::string::npos) << g.reports[0];
    // Searching backwards from position 0 can match only at the very start of the line, so this
    // tests the prefix.
    EXPECT_EQ(g.reports[0].rfind("invariant broken at frame ", 0), 0u) << g.reports[0];
  }
}

TEST(InvariantChecks, AllocationsBeforePlayHasSettledAreAllowed) {
  Checked g;
  // The constructor has already driven past its own limit of 30, so the raised limit has to take
  // effect in the middle of a run.
  g.checks->settleFrames = 1000000;
  gFakeAllocations += 100;
  g.engine.runFrames(3);
  EXPECT_TRUE(g.reports.empty());
}

}  // namespace
