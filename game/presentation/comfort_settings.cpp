#include "game/presentation/comfort_settings.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_system.h"
#include "platform/render/camera_shake.h"
#include "platform/store/settings_store.h"
#include "platform/ui/canvas_group.h"

namespace game {

ComfortSettings* ComfortSettings::instance = nullptr;

namespace {

// A save edited by hand or from another version may hold anything: a volume out of range is
// brought back into it, one that is not a number is the default.
float volumeOf(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f; }

}  // namespace

void ComfortSettings::setMusicVolume(float volume) {
  musicVolume_ = volumeOf(volume);
  apply();
  save();
}

void ComfortSettings::setSoundVolume(float volume) {
  soundVolume_ = volumeOf(volume);
  apply();
  save();
}

void ComfortSettings::setShake(bool on) {
  shake_ = on;
  apply();
  save();
}

void ComfortSettings::setFlashes(Flashes f) {
  flashes_ = f;
  apply();
  save();
}

void ComfortSettings::setPauseOnFocusLoss(bool on) {
  focusPause_ = on;
  save();
}

void ComfortSettings::nextFlashes() {
  setFlashes(static_cast<Flashes>((static_cast<int>(flashes_) + 1) % static_cast<int>(kFlashAlpha.size())));
}

void ComfortSettings::onCreated() {
  if (const auto* store = scene().service<platform::SettingsStore>()) {
    musicVolume_ = volumeOf(store->GetFloat(kMusicVolumeKey, 1));
    soundVolume_ = volumeOf(store->GetFloat(kSoundVolumeKey, 1));
    shake_ = store->GetInt(kShakeKey, 1) != 0;
    const int f = store->GetInt(kFlashesKey, 0);
    flashes_ = f >= 0 && f < static_cast<int>(kFlashAlpha.size()) ? static_cast<Flashes>(f) : Flashes::Normal;
    focusPause_ = store->GetInt(kFocusPauseKey, 1) != 0;
  }
  apply();
}

void ComfortSettings::apply() {
  if (auto* audio = scene().service<platform::AudioSystem>()) {
    audio->setBusVolume(platform::AudioBus::Music, musicVolume_);
    audio->setBusVolume(platform::AudioBus::Sound, soundVolume_);
  }
  // Off stops a shake already under way too, so the picture is at rest at once.
  if (shake && shake->enabled() != shake_) shake->setEnabled(shake_);
  for (platform::CanvasGroup* g : flashOverlays)
    if (g) g->alpha = kFlashAlpha[static_cast<std::size_t>(flashes_)];
}

void ComfortSettings::save() {
  auto* store = scene().service<platform::SettingsStore>();
  if (!store) return;
  store->SetFloat(kMusicVolumeKey, musicVolume_);
  store->SetFloat(kSoundVolumeKey, soundVolume_);
  store->SetInt(kShakeKey, shake_ ? 1 : 0);
  store->SetInt(kFlashesKey, static_cast<int>(flashes_));
  store->SetInt(kFocusPauseKey, focusPause_ ? 1 : 0);
}

}  // namespace game
