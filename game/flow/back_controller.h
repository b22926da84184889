// Gives the device's back key (Escape on a desktop) the meaning of the back button of whichever
// panel is open, and quits from the main menu. The panels say what is open through the setters
// below (their buttons and the animation events of ScriptForBackController).
//
// On the key's release, the first rule that applies wins:
//   1. help open over the menu: its back button;      2. settings open over the menu: theirs;
//   3. the shop's inner screen while the world stands still: the shop's back button;
//   4. settings open during a run: their back button; 5. help open during a run: its back button;
//   6. the pause panel open since before the press: its resume button (the press that opened it
//      is not the one that closes it);
//   7. the main menu: quit;                           8. otherwise nothing.
// Pressing the key is what pauses a run (StopController); releasing it works the panels.
#pragma once

#include "platform/core/single_instance.h"

namespace platform {
class Button;
class SceneObject;
}  // namespace platform

namespace game {

class BackController : public platform::SingleInstance<BackController, "BackController"> {
 public:
  static BackController* instance;

  platform::Button* buttonBackHelp = nullptr;          // help opened from the main menu
  platform::Button* buttonBackHelpPause = nullptr;     // help opened during a run
  platform::Button* buttonBackSettings = nullptr;      // settings opened from the main menu
  platform::Button* buttonBackSettingsGame = nullptr;  // settings opened during a run
  platform::Button* buttonBackShop = nullptr;          // the shop's way back
  platform::Button* buttonResume = nullptr;            // the pause panel's resume
  bool MenuHelp = false;
  bool MenuSettings = false;
  bool MenuShop = false;
  bool MainMenu = true;  // the back key quits

  void SetShopFalse() { MenuShop = false; }
  void SetHelpFalse() { MenuHelp = false; }
  void SetSettingsFalse() { MenuSettings = false; }
  void SetHelpTrue() { MenuHelp = true; }
  void SetQuitTrue() { MainMenu = true; }
  void SetQuitFalse() { MainMenu = false; }

  // What the back key does now, as one step: the rules above.
  void Back();

  void onFrame() override;
  void onLateFrame() override;

 protected:
  void onCreated() override;

 private:
  bool pausePanelOpen() const;

  bool pausedAtFrameEnd_ = false;  // the pause panel showed when the last frame ended
  bool pressBeganPaused_ = false;  // and so it did when the key went down
};

// On the panels: their show and hide clips tell BackController which panel is open.
class ScriptForBackController : public platform::Component {
 public:
  void SetShopActive();
  void SetSettingsActive();
  void SetHelpActive();
  void SetShopNotActive();

  void onCreate() override;
};

}  // namespace game
