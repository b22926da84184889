// The two mute settings, music and sound effects, and their on/off icons in the settings panel.
// Muting only sets the sources' mute flags: the music keeps running silently, so unmuting picks it
// up where it has got to instead of restarting it.
#pragma once

#include <vector>

#include "platform/core/scene_object.h"
#include "platform/core/single_instance.h"

namespace platform {
class AudioSource;
}

namespace game {

class AudioCotroller : public platform::SingleInstance<AudioCotroller, "AudioCotroller"> {
 public:
  static AudioCotroller* instance;

  std::vector<platform::AudioSource*> audioMusic;   // muted by the music setting
  std::vector<platform::AudioSource*> audioSounds;  // muted by the sound-effects setting
  platform::SceneObject* SoundOn = nullptr;
  platform::SceneObject* SoundOff = nullptr;
  platform::SceneObject* MusicOn = nullptr;
  platform::SceneObject* MusicOff = nullptr;
  bool audioMute = false;
  bool soundMute = false;

  // Bound to the settings panel's switches; the saved game applies its flags through them on load.
  void SetAudioMusicMute(bool mute);
  void SetSoundMute(bool mute);

 private:
  void SetAudioMusic();
  void SetUI();
  void SetSound();
  void SetSoundUI();
};

}  // namespace game
