// The device's language and culture-aware text casing, served by ICU.
//
// On phones the game asks the OS (through its Java bridge) for the default locale's language in US
// English ("German", "Russian"). Here ICU's default locale plays that part: ICU picks it from
// LC_ALL, LC_MESSAGES, then LANG, so LANG=de_DE.UTF-8 gives "German" and C or nothing gives
// "English". Tests set it with setCurrentCulture() instead of touching the environment.
//
// Casing works on UTF-8 and follows the rules of a culture: "straße" upper-cases to "STRASSE",
// Russian and Greek case as they should, and Turkish dotted and dotless i are kept apart
// ("istanbul" is "İSTANBUL" under "tr" but "ISTANBUL" under "en"). A culture is an ICU locale id
// ("de", "tr_TR", "pt-BR"); an empty one means the current default.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Languages as the platform names them. languageName() gives the member name, which is also the
// language's English name wherever that is a single word, so the OS's display name parses to it.
enum class SystemLanguage {
  Afrikaans,
  Arabic,
  Basque,
  Belarusian,
  Bulgarian,
  Catalan,
  Chinese,
  Czech,
  Danish,
  Dutch,
  English,
  Estonian,
  Faroese,
  Finnish,
  French,
  German,
  Greek,
  Hebrew,
  Hungarian,
  Icelandic,
  Indonesian,
  Italian,
  Japanese,
  Korean,
  Latvian,
  Lithuanian,
  Norwegian,
  Polish,
  Portuguese,
  Romanian,
  Russian,
  SerboCroatian,
  Slovak,
  Slovenian,
  Spanish,
  Swedish,
  Thai,
  Turkish,
  Ukrainian,
  Vietnamese,
  ChineseSimplified,
  ChineseTraditional,
  Hindi,
  Unknown,  // anything the platform cannot name
};

namespace locale {

// "German" for SystemLanguage::German, "Unknown" for Unknown.
std::string_view languageName(SystemLanguage language);
// The member of that exact name (case-sensitive: "german" is not one); nullopt if none.
std::optional<SystemLanguage> languageFromName(std::string_view name);

// The default locale's language in US English, as the OS reports it ("German", "Norwegian
// Bokmål", "Portuguese"); nullopt when the locale has no language to name.
std::optional<std::string> deviceLanguageDisplayName();
// The platform's own idea of the device language, from the default locale's ISO code (de -> German,
// nb -> Norwegian, zh -> Chinese); Unknown when the code means nothing to it.
SystemLanguage deviceLanguage();

// The ICU id of the default locale ("de_DE", "en_US_POSIX").
std::string currentCulture();
// Replaces the default locale for the whole process (what the OS setting would be); an empty
// culture goes back to the one the environment gave when the process started (ICU reads the
// environment once, so changing LANG later changes nothing).
void setCurrentCulture(std::string_view culture);

std::string toUpper(std::string_view utf8, std::string_view culture = {});
std::string toLower(std::string_view utf8, std::string_view culture = {});
// Each word's first letter in title case and the rest of the word in lower case; words are found
// the way the culture breaks them ("l'essence" is one word, "side-guns" two).
std::string toTitle(std::string_view utf8, std::string_view culture = {});

}  // namespace locale
}  // namespace platform
