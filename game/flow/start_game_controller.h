// Puts a player back on the road: a restart from the last checkpoint (also the first part of every
// run started from the shop), a revive that continues the same run, and the level banner.
#pragma once

#include "platform/core/scene_object.h"
#include "platform/core/single_instance.h"

namespace game {

class StartGameController : public platform::SingleInstance<StartGameController, "StartGameController"> {
 public:
  static StartGameController* instance;

  platform::SceneObject* levelText = nullptr;  // level banner: a UI text and an animator trigger "ShowLvl"

  void ShowLvlText();
  void restartButton();
  void Revive();

  void onCreated() override;
};

}  // namespace game
