#include "game/save/save_controller.h"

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

// Nothing is written or read yet: every session starts from the scene's values.
void SaveController::SaveGame() {}
void SaveController::SaveMoney() {}
void SaveController::LoadGame() {}

float SaveController::GetBestScore() const {
  const platform::SettingsStore* store = scene().service<platform::SettingsStore>();
  return store ? store->GetFloat("BestScore", 0) : 0;
}

}  // namespace game
