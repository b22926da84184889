/*
 * Keeps two mute settings and pushes each to its list of audio sources and then to its pair of
 * icons. The setters store the flag first, because the helpers they call read it from the member.
 */
#include "game/audio/audio_cotroller.h"

#include "platform/audio/audio_source.h"

namespace game {

AudioCotroller* AudioCotroller::instance = nullptr;

namespace {

void Show(platform::SceneObject* on, platform::SceneObject* off, bool muted) {
  // Each icon is optional; a missing one is skipped.
  if (off) off->SetActive(muted);
  if (on) on->SetActive(!muted);
}

}  // namespace

void AudioCotroller::SetAudioMusicMute(bool mute) {
  audioMute = mute;
  SetAudioMusic();
  SetUI();
}

void AudioCotroller::SetSoundMute(bool mute) {
  soundMute = mute;
  SetSound();
  SetSoundUI();
}

void AudioCotroller::SetAudioMusic() {
  for (platform::AudioSource* s : audioMusic)
    if (s) s->mute = audioMute;
}

void AudioCotroller::SetUI() { Show(MusicOn, MusicOff, audioMute); }

void AudioCotroller::SetSound() {
  for (platform::AudioSource* s : audioSounds)
    if (s) s->mute = soundMute;
}

void AudioCotroller::SetSoundUI() { Show(SoundOn, SoundOff, soundMute); }

}  // namespace game
