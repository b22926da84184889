#include "game/localization/localization_controller.h"

#include <iterator>

#include "game/localization/localization_manager.h"
#include "game/presentation/operations.h"
#include "platform/assets/locale.h"
#include "platform/assets/resources.h"
#include "platform/core/scene.h"
#include "platform/store/settings_store.h"

namespace game {

namespace {

// The player's own choice, kept across starts as a LangType (0..6). Absent or unknown: the device's.
constexpr std::string_view kChosenLanguageKey = "language";
constexpr std::string_view kLanguageNames[] = {"English",    "German",  "French", "Spanish",
                                               "Portuguese", "Italian", "Russian"};

}  // namespace

LocalizationController::LocalizationController() {
  handle(op::SetLang, [this] { SetLang(); });
}

namespace {
// Controllers alive: the loading screen's and the game's overlap while the game loads behind it.
int gControllers = 0;
}  // namespace

void LocalizationController::onCreate() {
  ++gControllers;
  LocalizationManager& table = LocalizationManager::i();
  if (auto* res = scene().service<platform::Resources>()) table.resources = res;
  const platform::SettingsStore* store = scene().service<platform::SettingsStore>();
  const int chosen = store && store->HasKey(kChosenLanguageKey) ? store->GetInt(kChosenLanguageKey, -1) : -1;
  if (chosen >= 0 && chosen < static_cast<int>(std::size(kLanguageNames))) {
    table.init(kLanguageNames[chosen]);
  } else {
    platform::SystemLanguage device = LocalizationManager::GetApplicationSystemLanguage();
    table.init(platform::locale::languageName(device));
  }
  logLoadError();
}

void LocalizationController::onDestroy() {
  // The table outlives the scene; it must not keep reading through this scene's Resources once the
  // last scene that reads it has gone.
  if (gControllers > 0) --gControllers;
  LocalizationManager& table = LocalizationManager::i();
  if (gControllers == 0 && table.resources && table.resources == scene().service<platform::Resources>())
    table.resources = nullptr;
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
  LocalizationManager& table = LocalizationManager::i();
  table.init(lang);
  logLoadError();
  // Remembered as the language the table now shows (an unknown name has given English).
  platform::SettingsStore* store = scene().service<platform::SettingsStore>();
  if (!store) return;
  for (std::size_t i = 0; i < table.languages.size(); ++i)
    if (table.languages[i] == table.CurrentLanguage()) store->SetInt(kChosenLanguageKey, static_cast<int>(i));
}

void LocalizationController::logLoadError() {
  // Without this line a broken string table shows only as a game with blank labels.
  const std::string& error = LocalizationManager::i().LoadError();
  if (!error.empty()) scene().log().print("Localized texts not loaded: ", error);
  for (const std::string& problem : LocalizationManager::i().LoadProblems())
    scene().log().print("Localized texts: ", problem);
}

}  // namespace game
