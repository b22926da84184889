/*
 * Turns the back key into a press of one on-screen button, or a quit. Operations and
 * ScriptForBackController's methods set the Menu flags, and Back reads them on release to choose
 * the button. The pause panel is instead read from its animator, and its state is carried from the
 * end of one frame into the next so that a press can be judged by what showed before it.
 */
#include "game/flow/back_controller.h"

#include "game/flow/stop_controller.h"
#include "game/presentation/operations.h"
#include "platform/animation/animator.h"
#include "platform/core/application.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"

namespace game {

BackController* BackController::instance = nullptr;

namespace {

void press(platform::Button* button) {
  if (button) button->fire();
}

}  // namespace

void BackController::onCreated() {
  handle(op::SetShopFalse, [this] { SetShopFalse(); });
  handle(op::SetHelpFalse, [this] { SetHelpFalse(); });
  handle(op::SetSettingsFalse, [this] { SetSettingsFalse(); });
  handle(op::SetHelpTrue, [this] { SetHelpTrue(); });
  handle(op::SetQuitTrue, [this] { SetQuitTrue(); });
  handle(op::SetQuitFalse, [this] { SetQuitFalse(); });
}

bool BackController::pausePanelOpen() const {
  const StopController* stop = StopController::instance;
  if (!stop || !stop->pauseUI) return false;
  const auto* animator = stop->pauseUI->get<platform::Animator>();
  return animator && animator->GetBool("isPause");
}

// The order of the tests decides: the menu variants of help and settings come before the in-run
// ones, which test the flag alone. A matched rule ends the search even if its button is null, so
// the key then does nothing rather than falling through to quit.
void BackController::Back() {
  StopController* stop = StopController::instance;
  // Without a StopController both values are false, so the menu and shop rules cannot match.
  const bool menu = stop && stop->menu;
  const bool stopped = stop && stop->Stop;
  if (MenuHelp && menu) {
    press(buttonBackHelp);
  } else if (MenuSettings && menu) {
    press(buttonBackSettings);
  } else if (MenuShop && stopped) {
    press(buttonBackShop);
  } else if (MenuSettings) {
    press(buttonBackSettingsGame);
  } else if (MenuHelp) {
    press(buttonBackHelpPause);
  } else if (pressBeganPaused_ && pausePanelOpen()) {
    press(buttonResume);
    // The release that resumed is a release: the next press may pause again (no step saw this
    // one, the game being paused).
    if (stop) stop->key = true;
  } else if (MainMenu) {
    if (auto* app = scene().service<platform::Application>()) app->Quit();
  }
}

void BackController::onFrame() {
  const platform::Input* input = scene().service<platform::Input>();
  if (!input) return;
  // The run's steps have already run this frame, and a press may have paused in one of them: what
  // counts is whether the pause panel showed before the press.
  if (input->backKeyWentDown()) pressBeganPaused_ = pausedAtFrameEnd_;
  if (input->backKeyWentUp()) {
    Back();
    pressBeganPaused_ = false;
  }
}

// Taken after this frame's onFrame, so a press there still sees the previous frame's value.
void BackController::onLateFrame() { pausedAtFrameEnd_ = pausePanelOpen(); }

void ScriptForBackController::onCreate() {
  handle(op::SetShopActive, [this] { SetShopActive(); });
  handle(op::SetSettingsActive, [this] { SetSettingsActive(); });
  handle(op::SetHelpActive, [this] { SetHelpActive(); });
  handle(op::SetShopNotActive, [this] { SetShopNotActive(); });
}

void ScriptForBackController::SetShopActive() {
  if (BackController::instance) BackController::instance->MenuShop = true;
}
void ScriptForBackController::SetSettingsActive() {
  if (BackController::instance) BackController::instance->MenuSettings = true;
}
void ScriptForBackController::SetHelpActive() {
  if (BackController::instance) BackController::instance->MenuHelp = true;
}
void ScriptForBackController::SetShopNotActive() {
  if (BackController::instance) BackController::instance->MenuShop = false;
}

}  // namespace game
