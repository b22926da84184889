#include "game/localization/localization_controller.h"

#include <gtest/gtest.h>

#include "game/localization/localization_manager.h"
#include "platform/assets/locale.h"
#include "tests/game/localization/string_table_support.h"

using game::LangType;
using game::LocalizationController;
using game::LocalizationManager;
using game::testing::LocalizedScene;
using game::testing::TempAssets;

namespace {

class LocalizationControllerTest : public ::testing::Test {
 protected:
  game::testing::LocalizationSandbox sandbox;
  TempAssets assets;

  // Builds a scene with the controller under a device culture and returns the chosen table code.
  std::string languageChosenOn(const char* culture) {
    platform::locale::setCurrentCulture(culture);
    LocalizedScene s(assets.root());
    s.scene.create("Localization").add<LocalizationController>();
    s.scene.flush();
    return LocalizationManager::i().CurrentLanguage();
  }
};

}  // namespace

TEST_F(LocalizationControllerTest, DeviceLanguagePicksTheTableWhenTheSceneIsBuilt) {
  struct Case {
    const char* culture;
    const char* code;
  };
  // clang-format off
  const Case cases[] = {
      {"de_DE", "de"},
      {"de_AT", "de"},
      {"fr_CA", "fr"},
      {"es_MX", "es"},
      {"pt_BR", "pt"},
      {"it_IT", "it"},
      {"ru_RU", "ru"},
      {"en_GB", "en"},
      {"sk_SK", "en"},  // Slovak is known but has no table of its own
      {"ja_JP", "en"},  // a platform language without a table
      {"nb_NO", "en"},  // "Norwegian Bokmål" is no member name at all
      {"root", "en"},   // no language: the platform's own report, Unknown
  };
  // clang-format on

  for (const Case& c : cases) EXPECT_EQ(languageChosenOn(c.culture), c.code) << c.culture;
}

TEST_F(LocalizationControllerTest, TableIsReadyBeforeAnyFirstFrame) {
  platform::locale::setCurrentCulture("de_DE");
  LocalizedScene s(assets.root());
  s.scene.create("Localization").add<LocalizationController>();
  s.scene.flush();
  EXPECT_EQ(LocalizationManager::i().GetText("Settings"), "Einstellungen");
  EXPECT_EQ(LocalizationManager::i().resources, &s.resources);
}

TEST_F(LocalizationControllerTest, LanguageButtons) {
  platform::locale::setCurrentCulture("en_US");
  LocalizedScene s(assets.root());
  auto* controller = s.scene.create("Localization").add<LocalizationController>();
  s.scene.flush();
  LocalizationManager& table = LocalizationManager::i();

  controller->language = LangType::Russian;
  EXPECT_TRUE(controller->call("SetLang"));  // bound by name, as a button is
  EXPECT_EQ(table.GetText("Settings"), "Настройки");

  controller->SetLanguage("Italian");
  EXPECT_EQ(table.GetText("Settings"), "Impostazioni");
  controller->SetLanguage("de");  // a code, not a name
  EXPECT_EQ(table.CurrentLanguage(), "en");

  controller->language = LangType::Portuguese;
  controller->SetLang();
  EXPECT_EQ(table.CurrentLanguage(), "pt");
  std::uint64_t before = table.Generation();
  controller->language = static_cast<LangType>(7);  // a value no button has
  controller->SetLang();
  EXPECT_EQ(table.CurrentLanguage(), "pt");
  EXPECT_EQ(table.Generation(), before);  // not even re-read
}

// A fault inside one entry spoils only that entry: one log line names it and the rest loads.
TEST_F(LocalizationControllerTest, FaultyEntriesAreLoggedOneLineEachAndTheRestLoads) {
  TempAssets faulty(
      "<stringresources><strings>\n"
      "<string><en>No key</en></string>\n"
      "<string id=\"Twice\"><en>First</en><de>Zwei</de><en>Second</en></string>\n"
      "<string id=\"Bad\"><en>Fine</en><de>Gr\xC3\x28n</de></string>\n"
      "<string id=\"\xFF\"><en>Odd key</en></string>\n"
      "<string id=\"Good\"><en>Good</en><de>Gut</de></string>\n"
      "</strings></stringresources>");
  LocalizedScene s(faulty.root());
  platform::locale::setCurrentCulture("en_US");
  s.scene.create("Localization").add<LocalizationController>();
  s.scene.flush();
  LocalizationManager& table = LocalizationManager::i();
  EXPECT_TRUE(table.LoadError().empty()) << table.LoadError();

  const char* const lines[] = {
      "Localized texts: localized_texts/LStrings: the <string> on line 2 has no id; it is left out",
      "Localized texts: localized_texts/LStrings: the string \"Twice\" gives <en> 2 times; the first is kept",
      "Localized texts: localized_texts/LStrings: the string \"Bad\" has text in <de> that is not valid UTF-8; "
      "it is left out",
      "Localized texts: localized_texts/LStrings: the <string> on line 5 has an id that is not valid UTF-8; it is left "
      "out",
  };
  for (const char* line : lines)
    EXPECT_EQ(s.log.count(line), 1u) << line << "\n" << ::testing::PrintToString(s.log.lines());
  EXPECT_EQ(s.log.count("Localized texts"), std::size(lines));

  struct Text {
    const char *language, *key, *text;
    bool untranslated;
  } const texts[] = {
      {"English", "Twice", "First", false}, {"German", "Twice", "Zwei", false}, {"English", "Bad", "Fine", false},
      {"German", "Bad", "", true},          {"German", "Good", "Gut", false},
  };
  for (const Text& t : texts) {
    table.init(t.language);
    EXPECT_EQ(table.GetText(t.key), t.text) << t.language << " " << t.key;
    EXPECT_EQ(table.IsUntranslated(t.key), t.untranslated) << t.language << " " << t.key;
  }
}

TEST_F(LocalizationControllerTest, BrokenTableIsLoggedAndForgottenWithTheScene) {
  TempAssets broken("<stringresources><strings><string id=\"a\"/><string id=\"a\"/></strings></stringresources>");
  {
    LocalizedScene s(broken.root());
    s.scene.create("Localization").add<LocalizationController>();
    s.scene.flush();
    EXPECT_TRUE(s.log.contains("Localized texts not loaded: "));
    EXPECT_TRUE(s.log.contains("\"a\" is defined twice"));
    EXPECT_EQ(LocalizationManager::i().GetText("a"), "");
  }
  // The scene and its Resources are gone; the table must not read through them any more.
  EXPECT_EQ(LocalizationManager::i().resources, nullptr);
}
