/*
 * Builds one table of texts per language from a single XML resource and looks keys up in the table
 * of the current language. init() reloads the resource, sets the language code and raises the
 * generation, by which widgets notice that their text is out of date. A failed load leaves
 * localizedContent empty and the reason in loadError_; lookups then return an empty text.
 */
#include "game/localization/localization_manager.h"

#include "game/localization/xml_localized_strings.h"
#include "platform/assets/resources.h"
#include "platform/core/log.h"

namespace game {

namespace {

constexpr std::string_view kResourcePath = "localized_texts/LStrings";

// GetText() returns a reference, so a miss needs an empty string that outlives the call.
const std::string kNoText;

// Used only when no scene has handed over its Resources (tools, tests of the table alone).
const platform::Resources& defaultResources() {
  // The log comes first because Resources is built with it, and statics are destroyed in reverse
  // order.
  static platform::Log log;
  static platform::Resources resources("", log);
  return resources;
}

}  // namespace

LocalizationManager::LocalizationManager()
    : languages{"en", "de", "fr", "es", "pt", "it", "ru"}, languageNameCodes{{"English", "en"},    {"German", "de"},
                                                                             {"French", "fr"},     {"Spanish", "es"},
                                                                             {"Portuguese", "pt"}, {"Italian", "it"},
                                                                             {"Russian", "ru"},    {"Slovak", "en"}} {}

LocalizationManager& LocalizationManager::i() {
  if (!instance) instance = std::make_unique<LocalizationManager>();
  return *instance;
}

void LocalizationManager::init(std::string_view currentLanguage) {
  initStrings();
  auto it = languageNameCodes.find(currentLanguage);
  _currentLanguage = it != languageNameCodes.end() ? it->second : "en";
  // Raised even if the load failed or the language is the same as before, so labels already shown
  // are redrawn in either case.
  ++generation_;
}

void LocalizationManager::initStrings() {
  const platform::Resources& res = resources ? *resources : defaultResources();
  std::optional<std::string> text = res.loadText(kResourcePath);
  if (!text) {
    localizedContent.clear();
    loadError_ = std::string(kResourcePath) + " not found in " + res.root();
    return;
  }
  LoadTables(*text);
}

bool LocalizationManager::LoadTables(std::string_view xml) {
  // Built aside and swapped in whole, so a bad resource never leaves half a table behind.
  localizedContent.clear();
  std::string error;
  loadProblems_.clear();
  std::optional<XMLLocalizedStringContainer> doc = ParseLocalizedStrings(xml, &error, &loadProblems_);
  for (std::string& p : loadProblems_) p = std::string(kResourcePath) + ": " + p;
  if (!doc) {
    loadError_ = std::string(kResourcePath) + ": " + error;
    return false;
  }
  std::map<std::string, Table, std::less<>> built;
  for (const std::string& code : languages) {
    Table table;
    for (const XMLLocalizedStringNode& node : doc->xmlLocalizedStringNodes) {
      const std::optional<std::string>* text = node.field(code);
      // Every key goes into each language's table, so a repeated key already fails on the first
      // language. An absent field is stored as no value, which IsUntranslated() tells apart from a
      // missing key.
      if (!table.emplace(node.id, text ? *text : std::nullopt).second) {
        // Which of the two texts is meant cannot be known; a table that is silently half right
        // is worse than one that is visibly empty.
        loadError_ = std::string(kResourcePath) + ": the key \"" + node.id + "\" is defined twice";
        return false;
      }
    }
    built.emplace(code, std::move(table));
  }
  localizedContent = std::move(built);
  loadError_.clear();
  return true;
}

// The reference points into the table, so the next init() or LoadTables() makes it invalid; copy
// the text to keep it.
const std::string& LocalizationManager::GetText(std::string_view ID) const {
  auto lang = localizedContent.find(_currentLanguage);
  if (lang == localizedContent.end()) return kNoText;
  auto text = lang->second.find(ID);
  if (text == lang->second.end() || !text->second) return kNoText;
  return *text->second;
}

// An unknown key gives false, as does a missing table; GetText() returns "" for both.
bool LocalizationManager::IsUntranslated(std::string_view ID) const {
  auto lang = localizedContent.find(_currentLanguage);
  if (lang == localizedContent.end()) return false;
  auto text = lang->second.find(ID);
  return text != lang->second.end() && !text->second;
}

platform::SystemLanguage LocalizationManager::GetApplicationSystemLanguage() {
  // Without a display name the platform's own language value is returned instead.
  std::optional<std::string> name = platform::locale::deviceLanguageDisplayName();
  if (!name) return platform::locale::deviceLanguage();
  return platform::locale::languageFromName(*name).value_or(platform::SystemLanguage::Unknown);
}

}  // namespace game
