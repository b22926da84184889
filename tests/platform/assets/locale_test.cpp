/*
 * Checks upper, lower and title casing by the rules of a language, the process-wide current
 * culture, and how the device's language is named and mapped to an enum value. Tests on the
 * LocaleTest fixture may set the culture, because its teardown resets it before the next one runs.
 * The device language is tried in two ways: by setting the culture in this process, and by
 * changing the environment in child processes.
 */
#include "platform/assets/locale.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace locale = platform::locale;
using platform::SystemLanguage;

namespace {

// Each test that changes the process-wide culture puts the environment's one back.
class LocaleTest : public ::testing::Test {
 protected:
  void TearDown() override { locale::setCurrentCulture(""); }
};

}  // namespace

TEST_F(LocaleTest, CasesByTheRulesOfTheCulture) {
  struct Case {
    const char* text;
    const char* culture;
    const char* upper;
    const char* lower;
  };
  const Case cases[] = {
      {"straße", "de", "STRASSE", "straße"},  // ß has no single capital
      {"Игра Окончена", "ru", "ИГРА ОКОНЧЕНА", "игра окончена"},
      {"Ёлка", "ru", "ЁЛКА", "ёлка"},
      {"istanbul DIŞ", "tr", "İSTANBUL DIŞ", "istanbul dış"},  // dotted and dotless i stay apart
      {"istanbul DIŞ", "en", "ISTANBUL DIŞ", "istanbul diş"},
      {"Canhão à frente", "pt_BR", "CANHÃO À FRENTE", "canhão à frente"},
      {"", "de", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(locale::toUpper(c.text, c.culture), c.upper) << c.text << " / " << c.culture;
    EXPECT_EQ(locale::toLower(c.text, c.culture), c.lower) << c.text << " / " << c.culture;
  }
}

TEST_F(LocaleTest, TitleCaseFollowsWords) {
  // The rest of a word is lowered, so "wORLD" gives "World". A hyphen starts a new word and an
  // apostrophe does not; the line break is kept.
  EXPECT_EQ(locale::toTitle("hello wORLD\nside-guns l'essence", "en"), "Hello World\nSide-Guns L'essence");
  EXPECT_EQ(locale::toTitle("игра окончена", "ru"), "Игра Окончена");
  EXPECT_EQ(locale::toTitle("straße frei", "de"), "Straße Frei");
}

TEST_F(LocaleTest, EmptyCultureMeansTheCurrentOne) {
  locale::setCurrentCulture("tr_TR");
  EXPECT_EQ(locale::currentCulture(), "tr_TR");
  EXPECT_EQ(locale::toUpper("pizza"), "PİZZA");
  locale::setCurrentCulture("en-US");  // either separator
  // The culture reads back with an underscore whichever separator it was set with.
  EXPECT_EQ(locale::currentCulture(), "en_US");
  EXPECT_EQ(locale::toUpper("pizza"), "PIZZA");
}

TEST_F(LocaleTest, DeviceLanguageFromTheDefaultLocale) {
  struct Case {
    const char* culture;
    // Empty when the locale names no language, which is different from an empty name.
    std::optional<std::string> displayName;
    SystemLanguage platformLanguage;
  };
  const Case cases[] = {
      {"de_DE", "German", SystemLanguage::German},
      {"ru_RU", "Russian", SystemLanguage::Russian},
      {"pt_BR", "Portuguese", SystemLanguage::Portuguese},
      {"en_US_POSIX", "English", SystemLanguage::English},  // what ICU makes of LANG=C
      {"sk_SK", "Slovak", SystemLanguage::Slovak},
      {"ja_JP", "Japanese", SystemLanguage::Japanese},
      {"nb_NO", "Norwegian Bokmål", SystemLanguage::Norwegian},
      {"iw_IL", "Hebrew", SystemLanguage::Hebrew},
      {"root", std::nullopt, SystemLanguage::Unknown},  // no language to name
  };
  // The name and the enum value are checked separately because one can't be had from the other:
  // "Norwegian Bokmål" goes with Norwegian, yet languageFromName rejects that string.
  for (const Case& c : cases) {
    locale::setCurrentCulture(c.culture);
    EXPECT_EQ(locale::deviceLanguageDisplayName(), c.displayName) << c.culture;
    EXPECT_EQ(locale::deviceLanguage(), c.platformLanguage) << c.culture;
  }
}

TEST_F(LocaleTest, LanguageNamesRoundTripExactly) {
  // Relies on the enum running without gaps from 0 to Unknown as its last value; a language added
  // after Unknown would not be tried. Two languages sharing a name would fail here.
  for (int i = 0; i <= static_cast<int>(SystemLanguage::Unknown); ++i) {
    auto language = static_cast<SystemLanguage>(i);
    EXPECT_EQ(locale::languageFromName(locale::languageName(language)), language) << i;
  }
  EXPECT_EQ(locale::languageName(SystemLanguage::German), "German");
  // Names match exactly, case included.
  EXPECT_EQ(locale::languageFromName("german"), std::nullopt);
  EXPECT_EQ(locale::languageFromName("Norwegian Bokmål"), std::nullopt);
  EXPECT_EQ(locale::languageFromName(""), std::nullopt);
}

// ICU reads the environment once per process, so each case runs in a fresh child process.
TEST(LocaleEnvironment, DeviceLanguageFollowsLcAllThenLcMessagesThenLang) {
  // This style starts the test binary afresh for each child. A plain fork would inherit an ICU
  // that earlier tests had already made read the environment.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  auto displayNameWith = [](const char* lcAll, const char* lcMessages, const char* lang) {
    auto set = [](const char* name, const char* value) {
      // A null removes the variable, so a value inherited from the shell can't decide the result.
      if (value)
        setenv(name, value, 1);
      else
        unsetenv(name);
    };
    set("LC_ALL", lcAll);
    set("LC_MESSAGES", lcMessages);
    set("LANG", lang);
    std::optional<std::string> name = locale::deviceLanguageDisplayName();
    // EXPECT_EXIT matches its pattern against stderr. The brackets make it match the whole name
    // and not a part of a longer one.
    std::fprintf(stderr, "[%s]", name ? name->c_str() : "none");
    std::exit(0);
  };
  EXPECT_EXIT(displayNameWith(nullptr, nullptr, "de_DE.UTF-8"), ::testing::ExitedWithCode(0), "\\[German\\]");
  EXPECT_EXIT(displayNameWith(nullptr, nullptr, "C"), ::testing::ExitedWithCode(0), "\\[English\\]");
  EXPECT_EXIT(displayNameWith(nullptr, nullptr, nullptr), ::testing::ExitedWithCode(0), "\\[English\\]");
  EXPECT_EXIT(displayNameWith(nullptr, "fr_FR.UTF-8", "de_DE.UTF-8"), ::testing::ExitedWithCode(0), "\\[French\\]");
  EXPECT_EXIT(displayNameWith("ru_RU.UTF-8", "fr_FR.UTF-8", "de_DE.UTF-8"), ::testing::ExitedWithCode(0),
              "\\[Russian\\]");
}
