// Plays clips from a scene object: one main clip (Play, loop, pause; the music source is one of these)
// and any number of overlapping one-shots on top. Mute and volume are plain fields read every frame,
// so a muted track keeps running silently and unmuting picks it up where it has got to.
// Everything the source plays stops when its object goes inactive or is destroyed.
#pragma once

#include <cstdint>

#include "platform/core/component.h"

namespace platform {

class AudioClip;
class AudioSystem;

// The mixer's buses: each has a volume of its own on top of the sources' (the player's music and
// sound-effect sliders).
enum class AudioBus { Sound, Music };

class AudioSource : public Component {
 public:
  AudioSource() = default;
  ~AudioSource() override;

  AudioClip* clip = nullptr;  // what Play() plays
  bool mute = false;
  bool loop = false;
  float volume = 1;  // 0..1
  AudioBus bus = AudioBus::Sound;
  bool playOnActivate = false;

  // Starts `clip` from its beginning, replacing the main clip if one plays (one-shots go on).
  void Play();
  // Stops the main clip and every one-shot of this source.
  void Stop();
  void Pause();
  void UnPause();
  // Plays a clip once over whatever this source already plays; nothing is queued or cut.
  void PlayOneShot(AudioClip* oneShot, float volumeScale = 1);

  // True while the main clip sounds (muted counts, paused does not).
  bool isPlaying() const;
  bool isPaused() const;
  // Seconds into the main clip; 0 when it is not playing.
  double time() const;

  void onActivate() override;
  void onDeactivate() override;
  void onDestroy() override;

 private:
  friend class AudioSystem;
  AudioSystem* system();
  bool canPlay(const char* what);

  AudioSystem* system_ = nullptr;  // set on first use; cleared by the system if it goes first
  int voice_ = -1;
  std::uint64_t serial_ = 0;
  bool warnedInactive_ = false;
  bool warnedNoSystem_ = false;
};

}  // namespace platform
