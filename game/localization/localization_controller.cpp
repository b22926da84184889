#include "game/localization/localization_controller.h"

#include "game/localization/localization_manager.h"
#include "game/presentation/operations.h"
#include "platform/assets/locale.h"
#include "platform/assets/resources.h"
#include "platform/core/scene.h"

namespace game {

LocalizationController::LocalizationController() {
  handle(op::SetLang, [this] { SetLang(); });
}

void LocalizationController::onCreate() {
  LocalizationManager& table = LocalizationManager::i();
  if (auto* res = scene().service<platform::Resources>()) table.resources = res;
  platform::SystemLanguage device = LocalizationManager::GetApplicationSystemLanguage();
  table.init(platform::locale::languageName(device));
  logLoadError();
}

void LocalizationController::onDestroy() {
  // The table outlives the scene; it must not keep reading through this scene's Resources.
  LocalizationManager& table = LocalizationManager::i();
  if (table.resources && table.resources == scene().service<platform::Resources>()) table.resources = nullptr;
}

void LocalizationController::SetLang() {
  switch (language) {
    case LangType::English:
      SetLanguage("English");
      break;
    case LangType::German:
      SetLanguage("German");
      break;
    case LangType::French:
      SetLanguage("French");
      break;
    case LangType::Spanish:
      SetLanguage("Spanish");
      break;
    case LangType::Portuguese:
      SetLanguage("Portuguese");
      break;
    case LangType::Italian:
      SetLanguage("Italian");
      break;
    case LangType::Russian:
      SetLanguage("Russian");
      break;
  }
}

void LocalizationController::SetLanguage(std::string_view lang) {
  LocalizationManager::i().init(lang);
  logLoadError();
}

void LocalizationController::logLoadError() {
  // Without this line a broken string table shows only as a game with blank labels.
  const std::string& error = LocalizationManager::i().LoadError();
  if (!error.empty()) scene().log().print("Localized texts not loaded: ", error);
  for (const std::string& problem : LocalizationManager::i().LoadProblems())
    scene().log().print("Localized texts: ", problem);
}

}  // namespace game
