/*
 * Checks how the localization manager picks a language by its name, looks texts up by key and
 * behaves when its table cannot be read. The fixture tests go through the shared instance: they
 * point it at a small table on disk, and init then selects the language and loads the texts. The
 * table tests hand XML straight to a manager of their own, except the one for a missing resource,
 * which needs init and so the shared instance. Throughout, a failed lookup gives an empty text,
 * and a failed load leaves an empty table with an error.
 */
#include "game/localization/localization_manager.h"

#include <gtest/gtest.h>

#include "platform/assets/resources.h"
#include "platform/core/log.h"
#include "tests/game/localization/string_table_support.h"

using game::LocalizationManager;
using game::testing::kFixtureTable;
using game::testing::TempAssets;

namespace {

class LocalizationManagerTest : public ::testing::Test {
 protected:
  // The order of these members matters: resources is built from the assets' root and the log, so
  // both must come before it.
  game::testing::LocalizationSandbox sandbox;
  TempAssets assets;
  platform::Log log;
  platform::Resources resources{assets.root(), log};
  LocalizationManager& table = LocalizationManager::i();

  // Only connects the table to its source. Nothing is loaded until a test calls init.
  void SetUp() override { table.resources = &resources; }
};

}  // namespace

TEST_F(LocalizationManagerTest, NameOfTheLanguagePicksItsTable) {
  struct Case {
    const char* name;
    const char* code;
    const char* settings;
  };
  // clang-format off
  const Case cases[] = {
      {"English", "en", "Settings"},
      {"German", "de", "Einstellungen"},
      {"French", "fr", "Paramètres"},
      {"Spanish", "es", "Ajustes"},
      {"Portuguese", "pt", "Configurações"},
      {"Italian", "it", "Impostazioni"},
      {"Russian", "ru", "Настройки"},
      {"Slovak", "en", "Settings"},    // "sk" is in the resource but is not one of the seven
      {"de", "en", "Settings"},        // a code is not a name
      {"german", "en", "Settings"},    // names are exact
      {"Japanese", "en", "Settings"},
      {"Unknown", "en", "Settings"},
      {"", "en", "Settings"},
  };
  // clang-format on

  for (const Case& c : cases) {
    // The same table is switched from row to row, so a fallback must really change it: Slovak
    // comes after Russian and still has to give "en" and the English text.
    table.init(c.name);
    EXPECT_EQ(table.CurrentLanguage(), c.code) << c.name;
    EXPECT_EQ(table.GetText("Settings"), c.settings) << c.name;
  }
}

TEST_F(LocalizationManagerTest, LanguageChildrenMayComeInAnyOrder) {
  for (const char* name : {"English", "German", "French", "Spanish", "Portuguese", "Italian", "Russian"}) {
    table.init(name);
    // The text stored under this key is the code of its own language, so a child read into the
    // wrong language shows up at once.
    EXPECT_EQ(table.GetText("Reversed"), table.CurrentLanguage()) << name;
  }
}

TEST_F(LocalizationManagerTest, UnknownKeysAndMissingTextsAreEmptyNeverTheKey) {
  table.init("German");
  EXPECT_EQ(table.GetText("NoSuchKey"), "");
  EXPECT_EQ(table.GetText("settings"), "");  // keys are case-sensitive
  // A key that does not exist is not reported as untranslated. That answer is kept for a known key
  // without a text in the current language.
  EXPECT_FALSE(table.IsUntranslated("NoSuchKey"));

  // "EnglishOnly" has an empty <de/> and no <fr> at all: the first is a text, the second is not.
  EXPECT_EQ(table.GetText("EnglishOnly"), "");
  EXPECT_FALSE(table.IsUntranslated("EnglishOnly"));
  table.init("French");
  EXPECT_EQ(table.GetText("EnglishOnly"), "");
  EXPECT_TRUE(table.IsUntranslated("EnglishOnly"));
  table.init("English");
  // The expected text holds a backslash and the letter n, two characters, not a line break.
  EXPECT_EQ(table.GetText("EnglishOnly"), "two words\\nand more");  // escapes stay for the widgets
}

TEST_F(LocalizationManagerTest, NothingIsReadBeforeInit) {
  EXPECT_EQ(table.CurrentLanguage(), "en");
  EXPECT_TRUE(table.localizedContent.empty());
  EXPECT_EQ(table.GetText("Settings"), "");
}

TEST(LocalizationManagerTables, BrokenResourceLeavesNoTableAtAll) {
  const std::string good = kFixtureTable;
  struct Case {
    const char* name;
    std::string xml;
  };
  const Case cases[] = {
      {"duplicate key",
       "<stringresources><strings><string id=\"Settings\"><en>A</en></string>"
       "<string id=\"Other\"><en>B</en></string>"
       "<string id=\"Settings\"><en>C</en></string></strings></stringresources>"},
      {"wrong root", "<resources><strings><string id=\"Settings\"><en>A</en></string></strings></resources>"},
      {"malformed", good.substr(0, good.size() / 2)},
      {"not XML", "Settings=Settings"},
      {"empty", ""},
  };
  for (const Case& c : cases) {
    // A good table is loaded first in every case, so the checks below prove that a failed load
    // clears the old texts and does not just add none.
    LocalizationManager table;
    ASSERT_TRUE(table.LoadTables(good));
    // Set directly because init would also load from the resources, and this manager has been
    // given none.
    table._currentLanguage = "de";
    ASSERT_EQ(table.GetText("Settings"), "Einstellungen");

    EXPECT_FALSE(table.LoadTables(c.xml)) << c.name;
    EXPECT_TRUE(table.localizedContent.empty()) << c.name;
    EXPECT_EQ(table.GetText("Settings"), "") << c.name;
    // In the duplicate case this key stands before the fault and is sound by itself. It must be
    // gone too: a broken resource is dropped whole.
    EXPECT_EQ(table.GetText("Other"), "") << c.name;
    EXPECT_FALSE(table.LoadError().empty()) << c.name;
  }
}

TEST(LocalizationManagerTables, DuplicateKeyIsNamedInTheError) {
  LocalizationManager table;
  table.LoadTables("<stringresources><strings><string id=\"x\"/><string id=\"x\"/></strings></stringresources>");
  EXPECT_NE(table.LoadError().find("\"x\""), std::string::npos) << table.LoadError();
}

TEST(LocalizationManagerTables, MissingResourceIsAnEmptyTable) {
  game::testing::LocalizationSandbox sandbox;
  TempAssets assets("<stringresources/>");
  platform::Log log;
  log.echoToStderr = false;
  // The root of the assets exists, but this directory below it does not, so loading finds no file
  // at all.
  platform::Resources nowhere(assets.root() + "/does-not-exist", log);
  LocalizationManager& table = LocalizationManager::i();
  table.resources = &nowhere;
  table.init("German");
  // The language is still chosen when the texts cannot be loaded. Only the lookups come back
  // empty, and the reason is in the error.
  EXPECT_EQ(table.CurrentLanguage(), "de");
  EXPECT_EQ(table.GetText("Settings"), "");
  EXPECT_FALSE(table.LoadError().empty());
}
