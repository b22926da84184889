/*
 * Answers questions about the device language from ICU's process-wide default locale and changes
 * the case of UTF-8 text by a culture's rules. The language queries read that default afresh on
 * each call, so a call to setCurrentCulture() shows in the next answer. The casing functions share
 * one path: UTF-8 is decoded to ICU's UTF-16 string, cased in place under the locale localeFor()
 * builds, and encoded back. With an empty culture they too depend on the shared default.
 */
#include "platform/assets/locale.h"

#include <unicode/locid.h>
#include <unicode/uloc.h>
#include <unicode/unistr.h>

#include <array>
#include <utility>

namespace platform::locale {

namespace {

// Indexed by the enumerator's value, so the order must match SystemLanguage exactly. Unknown has
// to stay the last enumerator: it sizes the array (43 + 1 = 44 entries) and languageName() falls
// back on the last name. A name left out would still compile, with an empty view at the end.
constexpr std::array<std::string_view, static_cast<std::size_t>(SystemLanguage::Unknown) + 1> kNames = {
    "Afrikaans",  "Arabic",   "Basque",  "Belarusian",    "Bulgarian",  "Catalan",           "Chinese",
    "Czech",      "Danish",   "Dutch",   "English",       "Estonian",   "Faroese",           "Finnish",
    "French",     "German",   "Greek",   "Hebrew",        "Hungarian",  "Icelandic",         "Indonesian",
    "Italian",    "Japanese", "Korean",  "Latvian",       "Lithuanian", "Norwegian",         "Polish",
    "Portuguese", "Romanian", "Russian", "SerboCroatian", "Slovak",     "Slovenian",         "Spanish",
    "Swedish",    "Thai",     "Turkish", "Ukrainian",     "Vietnamese", "ChineseSimplified", "ChineseTraditional",
    "Hindi",      "Unknown",
};
// Spot checks near the start, the middle and the end (indexes 10, 30 and 42): a name added or
// dropped before one of them shifts it and stops the build. Two names swapped between the checks
// would not be noticed.
static_assert(kNames[static_cast<std::size_t>(SystemLanguage::English)] == "English");
static_assert(kNames[static_cast<std::size_t>(SystemLanguage::Russian)] == "Russian");
static_assert(kNames[static_cast<std::size_t>(SystemLanguage::Hindi)] == "Hindi");

// ISO 639 codes (and the old ones ICU still hands out) of the languages the enumeration knows.
constexpr std::pair<std::string_view, SystemLanguage> kCodes[] = {
    {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},        {"eu", SystemLanguage::Basque},
    {"be", SystemLanguage::Belarusian},    {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
    {"zh", SystemLanguage::Chinese},       {"cs", SystemLanguage::Czech},         {"da", SystemLanguage::Danish},
    {"nl", SystemLanguage::Dutch},         {"en", SystemLanguage::English},       {"et", SystemLanguage::Estonian},
    {"fo", SystemLanguage::Faroese},       {"fi", SystemLanguage::Finnish},       {"fr", SystemLanguage::French},
    {"de", SystemLanguage::German},        {"el", SystemLanguage::Greek},         {"he", SystemLanguage::Hebrew},
    {"iw", SystemLanguage::Hebrew},        {"hu", SystemLanguage::Hungarian},     {"is", SystemLanguage::Icelandic},
    {"id", SystemLanguage::Indonesian},    {"in", SystemLanguage::Indonesian},    {"it", SystemLanguage::Italian},
    {"ja", SystemLanguage::Japanese},      {"ko", SystemLanguage::Korean},        {"lv", SystemLanguage::Latvian},
    {"lt", SystemLanguage::Lithuanian},    {"no", SystemLanguage::Norwegian},     {"nb", SystemLanguage::Norwegian},
    {"nn", SystemLanguage::Norwegian},     {"pl", SystemLanguage::Polish},        {"pt", SystemLanguage::Portuguese},
    {"ro", SystemLanguage::Romanian},      {"ru", SystemLanguage::Russian},       {"sr", SystemLanguage::SerboCroatian},
    {"hr", SystemLanguage::SerboCroatian}, {"bs", SystemLanguage::SerboCroatian}, {"sh", SystemLanguage::SerboCroatian},
    {"sk", SystemLanguage::Slovak},        {"sl", SystemLanguage::Slovenian},     {"es", SystemLanguage::Spanish},
    {"sv", SystemLanguage::Swedish},       {"th", SystemLanguage::Thai},          {"tr", SystemLanguage::Turkish},
    {"uk", SystemLanguage::Ukrainian},     {"vi", SystemLanguage::Vietnamese},    {"hi", SystemLanguage::Hindi},
};

// Builds the ICU locale for a culture id; an empty id gives a copy of the current default.
icu::Locale localeFor(std::string_view culture) {
  if (culture.empty()) return icu::Locale::getDefault();
  // The copy allows the edit below and supplies the terminating null that c_str() needs and a
  // string_view does not promise.
  std::string id(culture);
  for (char& c : id)
    if (c == '-') c = '_';  // "pt-BR" as well as "pt_BR"
  return icu::Locale(id.c_str());
}

icu::UnicodeString fromUtf8(std::string_view s) {
  // Invalid UTF-8 becomes U+FFFD rather than failing: casing never loses the rest of the text.
  return icu::UnicodeString::fromUTF8(icu::StringPiece(s.data(), static_cast<int32_t>(s.size())));
}

// toUTF8String appends to its argument, so the result has to start empty.
std::string toUtf8(const icu::UnicodeString& u) {
  std::string out;
  u.toUTF8String(out);
  return out;
}

}  // namespace

std::string_view languageName(SystemLanguage language) {
  auto i = static_cast<std::size_t>(language);
  // A value outside the enumeration, say 99 cast to SystemLanguage, reads as "Unknown" instead of
  // running past the table.
  return i < kNames.size() ? kNames[i] : kNames.back();
}

// The search includes the last entry, so "Unknown" gives SystemLanguage::Unknown while a name that
// is not in the table gives nullopt. An ICU display name such as "Norwegian Bokmål" also gives
// nullopt; deviceLanguage() gets round that by going through the code.
std::optional<SystemLanguage> languageFromName(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<SystemLanguage>(i);
  return std::nullopt;
}

std::optional<std::string> deviceLanguageDisplayName() {
  const icu::Locale& loc = icu::Locale::getDefault();
  // The root locale (no language at all) has nothing to name; ICU would say "Unknown language".
  if (loc.isBogus() || loc.getLanguage()[0] == '\0') return std::nullopt;
  icu::UnicodeString name;
  // The US locale here is the language the name is written in, not the one being named. For a code
  // it has no name for, ICU gives back the code itself, so the result is not bound to be a name
  // languageFromName() knows.
  loc.getDisplayLanguage(icu::Locale::getUS(), name);
  if (name.isBogus() || name.isEmpty()) return std::nullopt;
  return toUtf8(name);
}

// Compares the language code alone, so region and script play no part: de_AT gives German, and
// both zh_CN and zh_TW give Chinese. ChineseSimplified and ChineseTraditional have no entry in
// kCodes and so are not returned here.
SystemLanguage deviceLanguage() {
  std::string_view code = icu::Locale::getDefault().getLanguage();
  for (const auto& [c, language] : kCodes)
    if (c == code) return language;
  return SystemLanguage::Unknown;
}

std::string currentCulture() { return icu::Locale::getDefault().getName(); }

void setCurrentCulture(std::string_view culture) {
  UErrorCode status = U_ZERO_ERROR;
  // Empty needs its own branch: localeFor("") returns the current default, so passing it on would
  // leave things as they are instead of going back.
  if (culture.empty())
    uloc_setDefault(nullptr, &status);  // back to what the environment gave at start-up
  else
    icu::Locale::setDefault(localeFor(culture), status);
}

// The string is cased as a whole, not letter by letter, because the length can change: the six
// letters of "straße" become seven.
std::string toUpper(std::string_view utf8, std::string_view culture) {
  icu::UnicodeString u = fromUtf8(utf8);
  u.toUpper(localeFor(culture));
  return toUtf8(u);
}

std::string toLower(std::string_view utf8, std::string_view culture) {
  icu::UnicodeString u = fromUtf8(utf8);
  // The culture matters here too: "I" becomes "ı" under "tr" but "i" under "en".
  u.toLower(localeFor(culture));
  return toUtf8(u);
}

std::string toTitle(std::string_view utf8, std::string_view culture) {
  icu::UnicodeString u = fromUtf8(utf8);
  u.toTitle(nullptr, localeFor(culture));  // the culture's word breaker; lowers the rest of each word
  return toUtf8(u);
}

}  // namespace platform::locale
