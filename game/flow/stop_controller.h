// The run state flags that nearly every system reads before doing its work (Stop: the world stands
// still for the shop, menus or an advert; End: the run is not being played; BossFight: a boss is on
// the road), and the moves between a running drive and the pause and settings screens, including
// the pause that follows the back key or the loss of focus. Starting a run and entering the shop
// set and clear the same flags.
#pragma once

#include "platform/core/scene_object.h"
#include "platform/core/single_instance.h"

namespace game {

class StopController : public platform::SingleInstance<StopController, "StopController"> {
 public:
  static StopController* instance;

  platform::SceneObject* pauseUI = nullptr;      // pause panel; animator bool "isPause"
  platform::SceneObject* pauseButton = nullptr;  // shown during a run
  platform::SceneObject* settingsButton = nullptr;
  platform::SceneObject* settingsUI = nullptr;  // settings panel; animator bool "Show"
  bool Stop = false;
  bool End = false;
  bool BossFight = false;
  bool wait = false;  // a car-change animation runs in the shop: its arrows are ignored
  bool menu = true;   // the main menu shows: the back key belongs to its panels
  bool key = true;    // back-key latch: a press may pause only after a release

  void SetMenu(bool boolean);
  void PauseGame();
  void UnPauseGame();
  void SetSettings();
  void UnsetSettings();
  void UnsetMenuSettings();

  // Starting a run from the shop, and entering the shop.
  void PlayGame();
  void SetShop();
  // After a short moment, shows a car that has just been unlocked in the shop.
  void CheckNewCarUnlocked();
  void ChangeCar();

  void onCreated() override;
  void onPhysicsStep() override;
  void onFrame() override;
  void onFocusChanged(bool hasFocus) override;
  void onPauseChanged(bool paused) override;

 private:
  void PauseFromOutside();

  // Back-key edges of a frame that ran no physics step, handed to the next step so a press is never
  // lost between steps (frames outnumber steps at any frame rate above 50).
  bool carriedDown_ = false;
  bool carriedUp_ = false;
  long long lastStepFrame_ = -1;

  // What the settings panel was opened over, so closing it goes back there: a paused run stays
  // paused under its pause panel, the shop stays the shop, a running drive runs on.
  bool settingsOpen_ = false;
  bool endBeforeSettings_ = false;
  float timeScaleBeforeSettings_ = 1;
};

}  // namespace game
