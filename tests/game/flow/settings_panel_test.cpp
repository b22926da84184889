// The settings panel in the whole scene, opened and closed by tapping its buttons: closing it goes
// back to the screen it was opened from.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/flow/score_controller.h"
#include "game/flow/stop_controller.h"
#include "game/progress/onboarding_controller.h"
#include "game/scene/game_scene.h"
#include "platform/app/engine.h"
#include "platform/ui/rect_layout.h"

using namespace platform;

namespace {

constexpr const char* kPlay = "StartScreen/PlayButton";
constexpr const char* kMenuSettings = "StartScreen/MenuSettingsButton";
constexpr const char* kPause = "HUD/PauseButton";
constexpr const char* kRunSettings = "HUD/SettingsButton";
constexpr const char* kPauseSettings = "PauseUI/Panel/Box/SettingsButton";
constexpr const char* kResume = "PauseUI/Panel/Box/ResumeButton";
constexpr const char* kClose = "SettingsUI/Panel/Box/CloseButton";

struct Game {
  Engine engine{EngineConfig{.seed = 3, .echoLog = false}};
  game::GameSceneObjects o;

  Game() {
    std::string error;
    EXPECT_TRUE(game::GameScene::build(engine, &error, &o)) << error;
    // A player past the first-run tutorial: a run shows its settings button.
    game::OnboardingController::instance->Onboarded = 1;
    engine.runFrames(3);
  }
  // A finger's tap on the middle of a button, then time for the panels to pop in or out (they run
  // on real time, so also while the game is paused).
  void tap(const char* path) {
    SceneObject* button = o.canvas->find(path);
    ASSERT_NE(button, nullptr) << path;
    ASSERT_TRUE(button->activeInHierarchy()) << path << " is not on screen";
    Rect r = button->get<RectLayout>()->screenRect();
    engine.input().touchBegin(0, r.x + r.w / 2, r.y + r.h / 2);
    engine.runFrames(1);
    engine.input().touchEnd(0, r.x + r.w / 2, r.y + r.h / 2);
    engine.runFrames(20);
  }
  bool shown(const SceneObject* panel) const { return panel->find("Panel")->activeInHierarchy(); }
  float distanceAfter(double seconds) {
    engine.runSeconds(seconds);
    return game::ScoreController::instance->distance;
  }
};

TEST(SettingsPanel, ClosingItReturnsToWhereItWasOpened) {
  struct Case {
    const char* from;
    std::vector<const char*> taps;  // up to and with the one that opens the settings
    bool stop, end;
    float timeScale;
    bool pausePanel, pauseButton, counting;
  };
  const Case cases[] = {
      {"the pause panel", {kPlay, kPause, kPauseSettings}, false, true, 0, true, false, false},
      {"a run", {kPlay, kRunSettings}, false, false, 1, false, true, true},
      {"the shop", {kMenuSettings}, true, true, 1, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    auto g = std::make_unique<Game>();
    for (const char* path : c.taps) {
      g->tap(path);
      if (path == kPlay) g->engine.runSeconds(1);
    }
    auto* stop = game::StopController::instance;
    ASSERT_TRUE(g->shown(g->o.settingsPanel));
    EXPECT_TRUE(stop->End);
    EXPECT_EQ(g->engine.time().timeScale, 0);

    g->tap(kClose);
    EXPECT_FALSE(g->shown(g->o.settingsPanel));
    EXPECT_EQ(stop->Stop, c.stop);
    EXPECT_EQ(stop->End, c.end);
    EXPECT_EQ(g->engine.time().timeScale, c.timeScale);
    EXPECT_EQ(g->shown(g->o.pausePanel), c.pausePanel);
    EXPECT_EQ(g->o.pauseButton->activeInHierarchy(), c.pauseButton);
    EXPECT_EQ(g->o.startScreen->activeInHierarchy(), c.stop);
    const float distance = game::ScoreController::instance->distance;
    EXPECT_EQ(g->distanceAfter(2) > distance, c.counting);
  }
}

// Back on the pause panel, its Resume button still resumes the run.
TEST(SettingsPanel, ResumeAfterSettingsOverThePausePanelGoesOn) {
  Game g;
  for (const char* path : {kPlay, kPause, kPauseSettings, kClose, kResume}) g.tap(path);
  auto* stop = game::StopController::instance;
  EXPECT_FALSE(stop->End);
  EXPECT_EQ(g.engine.time().timeScale, 1);
  EXPECT_FALSE(g.shown(g.o.pausePanel));
  EXPECT_TRUE(g.o.pauseButton->activeInHierarchy());
  const float distance = game::ScoreController::instance->distance;
  EXPECT_GT(g.distanceAfter(2), distance);
}

}  // namespace
