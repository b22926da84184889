// Starts the string table when the scene is built, in the device's language, so that every text
// widget finds it filled on its first frame; the settings panel's language buttons call SetLang()
// (with `language` set per button) or SetLanguage("German") to switch.
#pragma once

#include <string_view>

#include "game/localization/lang_type.h"
#include "platform/core/component.h"

namespace game {

class LocalizationController : public platform::Component {
 public:
  LangType language = LangType::English;  // the language SetLang() picks

  LocalizationController();

  void onCreate() override;
  void onDestroy() override;

  // Picks `language`; a value outside LangType does nothing.
  void SetLang();
  // `lang` is a language name ("English", "German", ...); anything else selects English.
  void SetLanguage(std::string_view lang);

 private:
  void logLoadError();
};

}  // namespace game
