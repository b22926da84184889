// The string table: every visible text of the game by key, in the current language. A plain object
// (not a component) made on first use by i(); LocalizationController initialises it with the
// device's language when the scene is built, and again when the player picks a language.
//
//   game::LocalizationManager::i().GetText("level")   // "Level", "Stufe", ...; "" if unknown
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/locale.h"

namespace platform {
class Resources;
}

namespace game {

class LocalizationManager {
 public:
  // Key -> text of one language. No value: the key is in the resource but has no element for this
  // language (text widgets then keep what they show); "" is a text that is really empty.
  using Table = std::map<std::string, std::optional<std::string>, std::less<>>;

  static inline std::unique_ptr<LocalizationManager> instance;
  std::map<std::string, Table, std::less<>> localizedContent;  // language code -> table
  std::array<std::string, 7> languages;
  std::map<std::string, std::string, std::less<>> languageNameCodes;  // "German" -> "de"
  std::string _currentLanguage = "en";

  // Where the resource is read from; the scene's Resources once a LocalizationController runs.
  // Null: the build's own asset folder, so tools and tests work without a scene.
  const platform::Resources* resources = nullptr;

  LocalizationManager();

  // The single instance, made on first use (which reads nothing yet).
  static LocalizationManager& i();

  // `currentLanguage` is a language name as the platform names them ("German"): rebuilds every
  // table from the resource, then picks that language's code, or "en" for any other name (a code
  // such as "de" is not a name, so it gives "en" too).
  void init(std::string_view currentLanguage);
  // Reads the resource and rebuilds localizedContent (LoadTables).
  void initStrings();
  // Rebuilds localizedContent from the text of an XML resource. A document that does not parse,
  // has another root element, or names one key twice leaves no table at all (every lookup is then
  // ""), and false comes back with the reason in LoadError().
  bool LoadTables(std::string_view xml);

  // The text of the key in the current language; "" when the key, its text in this language, or
  // the whole table is missing. Never the key itself: a missing text shows as a blank, not as code.
  const std::string& GetText(std::string_view ID) const;
  // True when the current table has the key but no text for it (the resource lacks the element).
  bool IsUntranslated(std::string_view ID) const;

  // The device's language, from the OS's default locale named in US English; Unknown when that
  // name is not one of the platform's languages.
  static platform::SystemLanguage GetApplicationSystemLanguage();

  const std::string& CurrentLanguage() const { return _currentLanguage; }
  // Why the last build of the tables failed; "" after a good one.
  const std::string& LoadError() const { return loadError_; }
  // Faults of single entries found by the last build, one line each naming the entry; the rest of
  // the table was built without them.
  const std::vector<std::string>& LoadProblems() const { return loadProblems_; }
  // Counts init() calls. A text shown under an older count is in a language no longer chosen.
  std::uint64_t Generation() const { return generation_; }

 private:
  std::string loadError_;
  std::vector<std::string> loadProblems_;
  std::uint64_t generation_ = 0;
};

}  // namespace game
