// The back key on the whole scene: which panel's back button it works, in the rules' order, and
// the real panels it closes, the pause it resumes and the quit from the main menu.
#include <gtest/gtest.h>

#include <string>

#include "game/game.h"
#include "platform/animation/animator.h"
#include "platform/app/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_layout.h"

using namespace platform;

namespace {

// Builds the complete game scene for each test, with o holding the objects the tests tap. The
// frames run in SetUp let the scene start before the first input.
struct BackKey : ::testing::Test {
  Engine engine{EngineConfig{.seed = 2, .echoLog = false}};
  game::GameSceneObjects o;

  void SetUp() override {
    ASSERT_TRUE(game::GameScene::build(engine, nullptr, &o));
    game::OnboardingController::instance->Onboarded = 1;  // past the first start's tutorial
    engine.runFrames(3);
  }
  game::BackController& back() { return *game::BackController::instance; }
  game::StopController& stop() { return *game::StopController::instance; }
  // Frames run after the release as well as after the press, so a second call counts as a new
  // press and not as the key still held.
  void pressBack() {
    engine.input().backKeyDown();
    engine.runFrames(2);
    engine.input().backKeyUp();
    engine.runFrames(2);
  }
  // Presses and releases at the centre of the widget's rectangle on screen, in separate frames, so
  // the input goes through the interface as a player's touch would.
  void tap(SceneObject& widget) {
    Rect r = widget.get<RectLayout>()->screenRect();
    engine.input().pointerDown(r.x + r.w / 2, r.y + r.h / 2);
    engine.runFrames(1);
    engine.input().pointerUp(r.x + r.w / 2, r.y + r.h / 2);
    engine.runFrames(1);
  }
  // Asks for the state in the hierarchy, so a panel under a hidden parent counts as closed. The
  // path must exist, since the result of find is used without a check.
  bool shown(const char* panel) {
    return engine.scene().find(std::string("Canvas/") + panel + "/Panel")->activeInHierarchy();
  }
};

// Sets the flags by hand and calls Back() directly, with no frame in between, so nothing else in
// the scene can change the flags before the rules read them.
TEST_F(BackKey, TheFirstRuleThatAppliesPicksTheButton) {
  // Stand-ins for the panels' back buttons, hidden and not interactable: the key works them anyway.
  std::string pressed;
  auto probe = [&](const char* name) {
    SceneObject& obj = engine.scene().create(name);
    auto* b = obj.add<Button>();
    b->interactable = false;
    b->addListener([&pressed, name] { pressed = name; });
    obj.SetActive(false);
    return b;
  };
  back().buttonBackHelp = probe("help");
  back().buttonBackHelpPause = probe("helpPause");
  back().buttonBackSettings = probe("settings");
  back().buttonBackSettingsGame = probe("settingsGame");
  back().buttonBackShop = probe("shop");
  engine.scene().flush();

  struct Case {
    bool help, settings, shop, mainMenu, menu, stopped;
    const char* expected;  // "" nothing, "quit"
  };
  // Rows with several flags set fix the order. In the main menu help beats settings and settings
  // beats the shop; in a run settings beats help, and each goes to its in-game button. Menu
  // without main menu does nothing, so quitting depends on the main menu flag.
  const Case cases[] = {
      {true, false, false, true, true, true, "help"},
      {false, true, false, true, true, true, "settings"},
      {true, true, true, true, true, true, "help"},
      {false, true, true, true, true, true, "settings"},
      {false, false, true, true, true, true, "shop"},
      {false, true, true, false, false, true, "shop"},
      {false, true, false, false, false, false, "settingsGame"},
      {true, true, false, false, false, false, "settingsGame"},
      {true, false, false, false, false, false, "helpPause"},
      {false, false, true, false, false, false, ""},  // the shop counts only while the world stands still
      {false, false, false, true, true, true, "quit"},
      {false, false, false, false, true, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "help " << c.help << " settings " << c.settings << " shop " << c.shop
                                    << " main menu " << c.mainMenu << " menu " << c.menu << " stop " << c.stopped);
    // Cleared for each row, or a row that expects nothing would see the button or the quit of the
    // row before.
    pressed.clear();
    engine.application().quitRequested = false;
    back().MenuHelp = c.help;
    back().MenuSettings = c.settings;
    back().MenuShop = c.shop;
    back().MainMenu = c.mainMenu;
    stop().menu = c.menu;
    stop().Stop = c.stopped;
    stop().End = true;  // no press pauses a run here
    back().Back();
    EXPECT_EQ(engine.application().quitRequested ? std::string("quit") : pressed, c.expected);
  }
}

// The last press comes with no panel open. It quits only because closing settings and help also
// cleared what marks them as open; otherwise the key would work a panel's button again.
TEST_F(BackKey, ClosesTheMenusPanelsAndQuitsFromTheMainMenu) {
  tap(*o.startScreen->find("MenuSettingsButton"));
  engine.runSeconds(0.3);
  ASSERT_TRUE(shown("SettingsUI"));
  pressBack();
  EXPECT_FALSE(shown("SettingsUI"));
  EXPECT_FALSE(back().MenuSettings);
  EXPECT_FALSE(engine.application().quitRequested);

  tap(*o.startScreen->find("HelpButton"));
  engine.runSeconds(0.3);
  ASSERT_TRUE(shown("HelpUI"));
  pressBack();
  engine.runSeconds(0.3);
  EXPECT_FALSE(shown("HelpUI"));
  EXPECT_FALSE(engine.application().quitRequested);

  pressBack();
  EXPECT_TRUE(engine.application().quitRequested);
}

// Two rounds, because the second pause starts from a resumed run and would fail if resuming left
// anything of the first behind.
TEST_F(BackKey, DuringARunPausesThenResumesAndPausesAgain) {
  tap(*o.playButton);
  engine.runSeconds(1);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    pressBack();
    EXPECT_TRUE(stop().End);
    EXPECT_EQ(engine.time().timeScale, 0);
    EXPECT_FALSE(engine.application().quitRequested);
    pressBack();
    EXPECT_FALSE(stop().End);
    EXPECT_EQ(engine.time().timeScale, 1);
    engine.runSeconds(0.5);
  }

  // Settings opened from the pause panel close back to it; help opened from it too.
  pressBack();
  // The run is still paused with a time scale of 0, so the panels must open and close without game
  // time passing. Back must close the top panel only and leave the pause panel up.
  tap(*o.pausePanel->find("Panel/Box/SettingsButton"));
  engine.runSeconds(0.3);
  pressBack();
  EXPECT_FALSE(shown("SettingsUI"));
  EXPECT_TRUE(shown("PauseUI"));
  tap(*o.pausePanel->find("Panel/Box/HelpButton"));
  engine.runSeconds(0.3);
  ASSERT_TRUE(shown("HelpPauseUI"));
  pressBack();
  engine.runSeconds(0.3);
  EXPECT_FALSE(shown("HelpPauseUI"));
  EXPECT_TRUE(shown("PauseUI"));
  EXPECT_FALSE(engine.application().quitRequested);
}

}  // namespace
