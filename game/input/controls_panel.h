// The controls panel, opened from the settings: the keys bound to steering and pausing, each
// changed by pressing its button and then the new key, and the pad's rumble switched on or off.
#pragma once

#include <array>

#include "game/input/player_input.h"
#include "platform/core/component.h"
#include "platform/core/scene_object.h"
#include "platform/ui/text.h"

namespace game {

class ControlsPanel : public platform::Component {
 public:
  platform::SceneObject* panel = nullptr;  // shown while open
  platform::SceneObject* hint = nullptr;   // "Press a key", while a binding waits for one
  // The settings panel it opens over: when that closes (the back key), this closes with it.
  platform::SceneObject* over = nullptr;
  std::array<platform::Text*, PlayerInput::kActions> keyTexts{};
  platform::Text* rumbleText = nullptr;

  void Open();
  void Close();
  void Rebind(PlayerInput::Action action);
  void ToggleRumble();

  void onFrame() override;

 private:
  void Refresh();
};

}  // namespace game
