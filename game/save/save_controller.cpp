#include "game/save/save_controller.h"

#include "game/audio/audio_cotroller.h"
#include "platform/core/application.h"
#include "platform/core/scene.h"
#include "platform/store/settings_store.h"
#include "platform/ui/text.h"

namespace game {

SaveController* SaveController::instance = nullptr;

// Start-up: the save is read before anything else can write it; then the game asks for 120 frames a
// second and shows its version.
void SaveController::onFirstFrame() {
  LoadGame();
  platform::Application* app = scene().service<platform::Application>();
  if (!app) return;
  app->targetFrameRate = 120;
  if (versionText) versionText->text = app->version;
}

// Only the mute settings are written and read yet; the rest of the game starts from the scene's
// values every session.
void SaveController::SaveGame() { saveAudioSettings(); }
void SaveController::SaveMoney() {}
void SaveController::LoadGame() { loadAudioSettings(); }

void SaveController::saveAudioSettings() {
  platform::SettingsStore* store = scene().service<platform::SettingsStore>();
  const AudioCotroller* audio = AudioCotroller::instance;
  if (!store || !audio) return;
  store->SetInt("audioMute", audio->audioMute ? 1 : 0);
  store->SetInt("soundMute", audio->soundMute ? 1 : 0);
}

// Applied through the controller so the settings panel's icons follow.
void SaveController::loadAudioSettings() {
  const platform::SettingsStore* store = scene().service<platform::SettingsStore>();
  AudioCotroller* audio = AudioCotroller::instance;
  if (!store || !audio) return;
  audio->SetAudioMusicMute(store->GetInt("audioMute", 0) == 1);
  audio->SetSoundMute(store->GetInt("soundMute", 0) == 1);
}

float SaveController::GetBestScore() const {
  const platform::SettingsStore* store = scene().service<platform::SettingsStore>();
  return store ? store->GetFloat("BestScore", 0) : 0;
}

}  // namespace game
