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
