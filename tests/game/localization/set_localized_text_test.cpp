/*
 * Checks how SetLocalizedText turns a table entry into the text of a widget, first through the
 * static Format and then through whole frames. The Format tests load the string table directly
 * with useLanguage, because casing depends on the language in use. The frame tests build a
 * LocalizedScene instead, where a LocalizationController picks the language and the widgets write
 * their own text as frames run. Both ways share the one LocalizationManager instance, so the
 * fixture resets it around each test.
 */
#include "game/localization/set_localized_text.h"

#include <gtest/gtest.h>

#include "game/localization/localization_controller.h"
#include "game/localization/localization_manager.h"
#include "platform/assets/locale.h"
#include "platform/ui/text.h"
#include "tests/game/localization/string_table_support.h"

using game::CASE_TYPE;
using game::LocalizationController;
using game::LocalizationManager;
using game::SetLocalizedText;
using game::testing::LocalizedScene;
using game::testing::TempAssets;

namespace {

// Member order matters: resources is built from assets and log, so both must be declared above it,
// and sandbox comes first so that it is destroyed last.
class SetLocalizedTextTest : public ::testing::Test {
 protected:
  game::testing::LocalizationSandbox sandbox;
  TempAssets assets;
  platform::Log log;
  platform::Resources resources{assets.root(), log};

  void SetUp() override { platform::locale::setCurrentCulture("en_US"); }

  // The table on its own, in a language, for Format.
  void useLanguage(const char* name) {
    // The manager needs its Resources before init, which loads the table for the named language.
    // The pointer leads into the fixture, so the instance must not outlive the test.
    LocalizationManager::i().resources = &resources;
    LocalizationManager::i().init(name);
  }
};

struct Widget {
  platform::SceneObject* object;
  platform::Text* text;
  SetLocalizedText* localized;
};

// Key and case are set after add, which is early enough because the widget reads them in its first
// frame, not when it is created.
Widget addWidget(platform::Scene& scene, const char* key, CASE_TYPE caseType, const char* placeholder = "placeholder") {
  platform::SceneObject& o = scene.create(std::string("Label ") + key);
  auto* text = o.add<platform::Text>();
  text->text = placeholder;
  auto* localized = o.add<SetLocalizedText>();
  localized->StringID = key;
  localized->caseType = caseType;
  return {&o, text, localized};
}

}  // namespace

TEST_F(SetLocalizedTextTest, CaseStyles) {
  useLanguage("English");
  struct Case {
    const char* stored;
    CASE_TYPE caseType;
    const char* shown;
  };
  // The stored texts hold a backslash and an n as two characters, as the table file does, and
  // Format turns the pair into a real line break. DVOJBODKA capitalises each word and appends a
  // colon, even to an empty text.
  const Case cases[] = {
      {"two words\\nand more", CASE_TYPE::UPPER, "TWO WORDS\nAND MORE"},
      {"two words\\nand more", CASE_TYPE::DVOJBODKA, "Two Words\nAnd More:"},
      {"tWO wORDS\\nAND MORE", CASE_TYPE::UPPER_FIRST, "Two Words\nAnd More"},
      {"Two WORDS\\nand More", CASE_TYPE::LOWER, "two words\nand more"},
      {"Two WORDS\\nand More", CASE_TYPE::UNFORMATTED, "Two WORDS\nand More"},
      {"Two WORDS", static_cast<CASE_TYPE>(0), "Two WORDS"},  // no member 0: as stored
      {"Two WORDS", static_cast<CASE_TYPE>(9), "Two WORDS"},
      {"a\\n\\nb\\", CASE_TYPE::UNFORMATTED, "a\n\nb\\"},  // a lone trailing backslash stays
      {"", CASE_TYPE::DVOJBODKA, ":"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SetLocalizedText::Format(c.stored, c.caseType), c.shown)
        << c.stored << " " << static_cast<int>(c.caseType);
}

TEST_F(SetLocalizedTextTest, CasingFollowsTheLanguageShown) {
  useLanguage("German");
  // The capital of ß is two letters, so the result is longer than the input and cannot be made
  // letter by letter in place.
  EXPECT_EQ(SetLocalizedText::Format("Ab auf die Straße", CASE_TYPE::UPPER), "AB AUF DIE STRASSE");
  useLanguage("Russian");
  EXPECT_EQ(SetLocalizedText::Format("НОВЫЙ рекорд", CASE_TYPE::UPPER_FIRST), "Новый Рекорд");
  // A Turkish phone gets the English table; Turkish casing would make "SETTİNGS" of it.
  platform::locale::setCurrentCulture("tr_TR");
  useLanguage("Unknown");
  EXPECT_EQ(SetLocalizedText::Format("settings", CASE_TYPE::UPPER), "SETTINGS");
}

TEST_F(SetLocalizedTextTest, FirstFrameWritesTheWidget) {
  LocalizedScene s(assets.root());
  s.scene.create("Localization").add<LocalizationController>();
  Widget upper = addWidget(s.scene, "EnglishOnly", CASE_TYPE::UPPER);
  Widget label = addWidget(s.scene, "EnglishOnly", CASE_TYPE::DVOJBODKA);
  Widget missing = addWidget(s.scene, "NoSuchKey", CASE_TYPE::UPPER_FIRST);
  // A missing key reads as an empty text that still goes through the case style, so this label
  // ends up as ":" and not as its placeholder.
  Widget missingLabel = addWidget(s.scene, "NoSuchKey", CASE_TYPE::DVOJBODKA);
  s.scene.create("No text widget").add<SetLocalizedText>()->StringID = "Settings";  // must not crash
  s.scene.flush();
  EXPECT_EQ(upper.text->text, "placeholder");  // nothing before the first frame
  s.frame();
  EXPECT_EQ(upper.text->text, "TWO WORDS\nAND MORE");
  EXPECT_EQ(label.text->text, "Two Words\nAnd More:");
  EXPECT_EQ(missing.text->text, "");
  EXPECT_EQ(missingLabel.text->text, ":");
}

// A key that exists but lacks the current language is treated differently from an unknown key: the
// widget is left untouched instead of being emptied.
TEST_F(SetLocalizedTextTest, KeyWithoutThisLanguageKeepsTheWidgetText) {
  platform::locale::setCurrentCulture("fr_FR");  // "EnglishOnly" has no <fr>
  LocalizedScene s(assets.root());
  s.scene.create("Localization").add<LocalizationController>();
  Widget w = addWidget(s.scene, "EnglishOnly", CASE_TYPE::UPPER, "as built");
  s.frame();
  EXPECT_EQ(w.text->text, "as built");
}

TEST_F(SetLocalizedTextTest, LanguageChangeRedrawsWidgetsAlreadyShown) {
  LocalizedScene s(assets.root());
  auto* controller = s.scene.create("Localization").add<LocalizationController>();
  Widget shown = addWidget(s.scene, "Settings", CASE_TYPE::UPPER);
  Widget hidden = addWidget(s.scene, "Settings", CASE_TYPE::UNFORMATTED);
  s.frame();
  ASSERT_EQ(shown.text->text, "SETTINGS");
  // Switched off before the language changes, this widget misses the frame that redraws the other
  // one, and has to catch up by itself once it is active again.
  hidden.object->SetActive(false);

  controller->SetLanguage("German");
  s.frame();
  EXPECT_EQ(shown.text->text, "EINSTELLUNGEN");
  EXPECT_EQ(hidden.text->text, "Settings");  // inactive: nothing runs on it
  hidden.object->SetActive(true);
  s.frame();
  EXPECT_EQ(hidden.text->text, "Einstellungen");

  // Without a language change, frames and re-activation leave the text alone.
  shown.text->text = "changed by hand";
  // The text set by hand acts as a marker: a redraw on re-activation or in the next frame would
  // overwrite it with "EINSTELLUNGEN".
  shown.object->SetActive(false);
  shown.object->SetActive(true);
  s.frame();
  EXPECT_EQ(shown.text->text, "changed by hand");
}

TEST_F(SetLocalizedTextTest, WidgetStartingLaterShowsTheNewLanguage) {
  LocalizedScene s(assets.root());
  auto* controller = s.scene.create("Localization").add<LocalizationController>();
  s.frame();
  // The language changes before the widget exists, so its first frame has to read the current
  // language and cannot rely on seeing a change.
  controller->SetLanguage("Spanish");
  Widget late = addWidget(s.scene, "Settings", CASE_TYPE::UPPER_FIRST);
  s.frame();
  EXPECT_EQ(late.text->text, "Ajustes");
}
