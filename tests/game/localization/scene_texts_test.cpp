// The built game scene shows no text of its own: every label is a key of the string table, and the
// only texts written as they are are numbers, the game's name and the language buttons (each
// language by its own name, as the table's "lang_id" gives it).
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>
#include <string>

#include "game/localization/localization_manager.h"
#include "game/localization/set_localized_text.h"
#include "game/localization/text_keys.h"
#include "game/progress/boss_bounty.h"
#include "game/progress/bounties_controller.h"
#include "game/scene/game_scene.h"
#include "platform/app/engine.h"
#include "platform/assets/locale.h"
#include "platform/ui/text.h"
#include "tests/game/localization/string_table_support.h"

using game::LocalizationManager;
using game::SetLocalizedText;

TEST(GameSceneTexts, EveryLabelComesFromTheStringTable) {
  game::testing::LocalizationSandbox sandbox;
  platform::locale::setCurrentCulture("de_DE");
  platform::Engine engine{platform::EngineConfig{.seed = 3, .echoLog = false}};
  std::string error;
  ASSERT_TRUE(game::GameScene::build(engine, &error)) << error;
  engine.runFrames(2);

  LocalizationManager& table = LocalizationManager::i();
  ASSERT_EQ(table.CurrentLanguage(), "de");
  std::set<std::string> languageNames;
  for (const std::string& code : table.languages) {
    const auto& name = table.localizedContent.at(code).at("lang_id");
    ASSERT_TRUE(name) << code;
    languageNames.insert(*name);
  }
  const std::set<std::string_view> keys(game::TextKeys::kAllTextKeys.begin(), game::TextKeys::kAllTextKeys.end());
  // Numbers, the distance as the HUD formats it ("0 m", "12.34 km"), the shop's levels ("4 / 10")
  // and the quests' progress ("12 / 30").
  const std::regex number("[0-9]+( m)?|[0-9]+\\.[0-9]{2} km|[0-9]+ / [0-9]+");
  // Texts that code looks up and writes itself in capitals (the shop's "MAX", "LOCKED"...).
  std::set<std::string> lookedUp;
  for (std::string_view key : keys) {
    lookedUp.insert(SetLocalizedText::Format(table.GetText(key), game::CASE_TYPE::UPPER));
    lookedUp.insert(table.GetText(key));  // as written: the trophies' names
  }
  // The bosses' names are shown as written, in every language.
  for (const auto& bounty : game::BountiesController::instance->GetBossBounties())
    lookedUp.insert(bounty->GetBossName());

  std::set<std::string> languageButtons;
  int labels = 0;
  engine.scene().forEachObject([&](platform::SceneObject& o) {
    const platform::Text* text = o.get<platform::Text>();
    if (!text) return;
    if (SetLocalizedText* localized = o.get<SetLocalizedText>()) {
      ++labels;
      EXPECT_TRUE(keys.count(localized->StringID)) << o.name << ": \"" << localized->StringID << "\" is no key";
      localized->LocalizeText();  // panels that never opened have not had their first frame yet
      EXPECT_FALSE(text->text.empty()) << o.name << " / " << localized->StringID;
      EXPECT_EQ(text->text, SetLocalizedText::Format(table.GetText(localized->StringID), localized->caseType));
      return;
    }
    const std::string& shown = text->text;
    if (languageNames.count(shown)) {
      languageButtons.insert(shown);
      return;
    }
    if (lookedUp.count(shown) && !shown.empty()) return;
    // Empty texts are filled by code from the table later (the level banners).
    EXPECT_TRUE(shown.empty() || shown == "LANEFIRE" || std::regex_match(shown, number))
        << o.name << " shows \"" << shown << "\", which is not from the string table";
  });
  EXPECT_GT(labels, 0);
  EXPECT_EQ(languageButtons, languageNames) << "a language button does not show its language's own name";
}
