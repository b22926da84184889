/*
 * Plays a clip, and overlapping one-shots, through the scene's AudioSystem, which does the
 * sounding. The source looks the system up on first need and enlists with it. It remembers its
 * main voice as an index plus a serial, and Pause(), isPlaying() and time() check that pair with
 * the system before trusting it. Deactivation stops playback; destruction releases the source and
 * forgets the system.
 */
#include "platform/audio/audio_source.h"

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_system.h"
#include "platform/core/scene.h"

namespace platform {

AudioSource::~AudioSource() {
  if (system_) system_->release(this, true);
}

// Looks again on each call until a system is found, so one added to the scene later is still
// picked up; the warning is logged once.
AudioSystem* AudioSource::system() {
  if (!system_) {
    if (AudioSystem* s = scene().service<AudioSystem>()) {
      system_ = s;
      s->enlist(this);
    } else if (!warnedNoSystem_) {
      warnedNoSystem_ = true;
      scene().log().print("AudioSource on '", object().name, "': the scene has no AudioSystem, so nothing sounds.");
    }
  }
  return system_;
}

bool AudioSource::canPlay(const char* what) {
  if (isActiveAndEnabled()) return true;
  // Anything it started would be stopped by its own deactivation; say so once instead.
  if (!warnedInactive_) {
    warnedInactive_ = true;
    scene().log().print("AudioSource on '", object().name, "' is inactive: ", what, " ignored.");
  }
  return false;
}

void AudioSource::Play() {
  if (!clip || !canPlay("Play")) return;
  AudioSystem* s = system();
  if (!s) return;
  // Playing again replaces the main voice instead of layering a second one.
  if (s->voice(voice_, serial_)) s->stopVoice(voice_);
  voice_ = s->start(this, *clip, loop, false, 1.0f);
  // A negative index means no voice was started, and there is no serial to ask for.
  serial_ = voice_ >= 0 ? s->serialOf(voice_) : 0;
}

void AudioSource::Stop() {
  if (system_) system_->release(this, false);
  voice_ = -1;
}

void AudioSource::Pause() {
  if (system_ && system_->voice(voice_, serial_)) system_->pauseVoice(voice_, true);
}

void AudioSource::UnPause() {
  if (system_ && system_->voice(voice_, serial_)) system_->pauseVoice(voice_, false);
}

// The voice index is not kept, so Pause(), isPlaying() and time() don't cover one-shots, and
// several can overlap.
void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) {
  if (!oneShot || !canPlay("PlayOneShot")) return;
  if (AudioSystem* s = system()) s->start(this, *oneShot, false, true, volumeScale);
}

bool AudioSource::isPlaying() const {
  const auto* v = system_ ? system_->voice(voice_, serial_) : nullptr;
  // A paused voice counts as not playing; with no voice, isPlaying() and isPaused() are both
  // false.
  return v && !v->paused;
}

bool AudioSource::isPaused() const {
  const auto* v = system_ ? system_->voice(voice_, serial_) : nullptr;
  return v && v->paused;
}

double AudioSource::time() const {
  const auto* v = system_ ? system_->voice(voice_, serial_) : nullptr;
  return v ? v->position : 0.0;
}

void AudioSource::onActivate() {
  if (playOnActivate) Play();
}

void AudioSource::onDeactivate() { Stop(); }

void AudioSource::onDestroy() {
  if (system_) system_->release(this, true);
  // Cleared so that the destructor does not release the source a second time.
  system_ = nullptr;
  voice_ = -1;
}

}  // namespace platform
