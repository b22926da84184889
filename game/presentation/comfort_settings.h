// The player's comfort settings: the music and sound-effect volumes, screen shake, how strongly the
// damage and heal flashes show, and whether losing the window's focus pauses a run. Each is kept in
// the save under a key of its own and takes effect at once: the volumes on the mixer's buses, the
// shake by switching the camera's shake off, the flashes through the alpha of their overlays, the
// focus pause where the run is paused (StopController asks pauseOnFocusLoss()).
#pragma once

#include <array>
#include <string_view>

#include "platform/core/single_instance.h"

namespace platform {
class CameraShake;
class CanvasGroup;
}  // namespace platform

namespace game {

class ComfortSettings : public platform::SingleInstance<ComfortSettings, "ComfortSettings"> {
 public:
  static ComfortSettings* instance;

  enum class Flashes { Normal, Soft, Off };
  // How much of a flash still shows, by setting: soft keeps the cue and loses the glare.
  static constexpr std::array<float, 3> kFlashAlpha{1.0f, 0.35f, 0.0f};

  static constexpr std::string_view kMusicVolumeKey = "MusicVolume";
  static constexpr std::string_view kSoundVolumeKey = "SoundVolume";
  static constexpr std::string_view kShakeKey = "ScreenShake";
  static constexpr std::string_view kFlashesKey = "Flashes";
  static constexpr std::string_view kFocusPauseKey = "PauseOnFocusLoss";

  // What the settings act on, given by the scene.
  platform::CameraShake* shake = nullptr;
  std::array<platform::CanvasGroup*, 2> flashOverlays{};  // the damage and the heal flash

  float musicVolume() const { return musicVolume_; }
  float soundVolume() const { return soundVolume_; }
  bool shakeOn() const { return shake_; }
  Flashes flashes() const { return flashes_; }
  bool pauseOnFocusLoss() const { return focusPause_; }

  // Each change is applied and saved at once.
  void setMusicVolume(float volume);
  void setSoundVolume(float volume);
  void setShake(bool on);
  void setFlashes(Flashes f);
  void setPauseOnFocusLoss(bool on);
  // Normal, soft, off, normal...: the panel's one button for it.
  void nextFlashes();

  void onCreated() override;

 private:
  void apply();
  void save();

  float musicVolume_ = 1;
  float soundVolume_ = 1;
  bool shake_ = true;
  Flashes flashes_ = Flashes::Normal;
  bool focusPause_ = true;
};

}  // namespace game
