// The comfort panel, opened from the settings: the music and sound-effect volume sliders, and
// buttons for screen shake (on/off), the flashes (normal/soft/off) and the pause when the window
// loses focus (on/off), each showing its current value.
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/scene_object.h"

namespace platform {
class Slider;
class Text;
}  // namespace platform

namespace game {

class ComfortPanel : public platform::Component {
 public:
  platform::SceneObject* panel = nullptr;  // shown while open
  // The settings panel it opens over: when that closes (the back key), this closes with it.
  platform::SceneObject* over = nullptr;
  platform::Slider* musicVolume = nullptr;
  platform::Slider* soundVolume = nullptr;
  platform::Text* shakeText = nullptr;
  platform::Text* flashesText = nullptr;
  platform::Text* focusPauseText = nullptr;

  void Open();
  void Close();
  void ToggleShake();
  void NextFlashes();
  void ToggleFocusPause();

  void onFrame() override;

 private:
  void Refresh();
  // What the texts show now, so a steady panel writes nothing.
  std::uint64_t shown_ = ~std::uint64_t{0};
};

}  // namespace game
