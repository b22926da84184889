// The language the player picks is kept across starts, and the settings panel marks it, and the
// music and sound switches, as they are now.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "game/game.h"
#include "game/scene/game_scene.h"
#include "game/scene/ui_kit.h"
#include "platform/app/engine.h"
#include "platform/store/settings_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

using namespace platform;

namespace {

// A directory of its own for each test, deleted with all its contents at the end. Declare it
// before any Game that saves into it, so that the game is destroyed first.
struct TempDir {
  std::filesystem::path dir;
  TempDir() {
    // mkdtemp writes the chosen name over the six X's in place, so this has to be a string that
    // can be changed.
    std::string tmpl = (std::filesystem::temp_directory_path() / "lanefire-lang-XXXXXX").string();
    dir = mkdtemp(tmpl.data());
  }
  ~TempDir() { std::filesystem::remove_all(dir); }
};

struct Game {
  Engine engine;
  game::GameSceneObjects o;
  explicit Game(const std::string& store, int storedLanguage = -1)
      : engine(EngineConfig{.seed = 2, .storePath = store, .echoLog = false}) {
    // Written before the scene is built, as a choice saved by an earlier start would be. With -1
    // nothing is written at all, which is the case of a player who never chose.
    if (storedLanguage != -1) engine.store().SetInt("language", storedLanguage);
    std::string error;
    EXPECT_TRUE(game::GameScene::build(engine, &error, &o)) << error;
    engine.runFrames(3);
  }
  void tap(const char* path) {
    // Clicks the button directly, without a pointer position, so the panel's layout plays no part
    // here.
    ASSERT_TRUE(o.settingsPanel->find(std::string("Panel/Box/") + path)->get<Button>()->click()) << path;
    engine.runFrames(2);
  }
  Color look(const char* path) const {
    return o.settingsPanel->find(std::string("Panel/Box/") + path)->get<Image>()->color;
  }
};

// Starts a game with an empty store and reads what it picked. The result depends on the machine,
// so tests compare with it and not with a fixed code.
std::string deviceLanguage() {
  Game g(":memory:");
  return game::LocalizationManager::i().CurrentLanguage();
}

TEST(ChosenLanguage, IsKeptAcrossStartsAndMarkedInTheSettingsPanel) {
  TempDir temp;
  const std::string path = (temp.dir / "save.sqlite").string();
  {
    Game g(path);
    game::StopController::instance->SetSettings();
    g.engine.runFrames(20);
    g.tap("LangGerman");
    EXPECT_EQ(g.look("LangGerman"), game::ui::kAccent);
    EXPECT_EQ(g.look("LangEnglish"), game::ui::kPanel);
  }
  Game g(path);
  EXPECT_EQ(game::LocalizationManager::i().CurrentLanguage(), "de");
  // The panel is not opened in this second start, so the mark must already be right once the scene
  // is built.
  EXPECT_EQ(g.look("LangGerman"), game::ui::kAccent);
  EXPECT_EQ(g.look("LangRussian"), game::ui::kPanel);
}

TEST(ChosenLanguage, AnAbsentOrUnknownChoiceMeansTheDevicesLanguage) {
  const std::string device = deviceLanguage();
  // Here -1 leaves the setting absent, and the others are numbers without a language. The 6 below
  // shows that a valid number is obeyed.
  for (int stored : {-1, 7, -5, 1000}) {
    SCOPED_TRACE(stored);
    Game g(":memory:", stored);
    EXPECT_EQ(game::LocalizationManager::i().CurrentLanguage(), device);
  }
  Game russian(":memory:", 6);
  EXPECT_EQ(game::LocalizationManager::i().CurrentLanguage(), "ru");
}

TEST(ChosenLanguage, TheSwitchesAreLitWhileOn) {
  Game g(":memory:");
  game::StopController::instance->SetSettings();
  g.engine.runFrames(20);
  EXPECT_EQ(g.look("MusicRow/Toggle"), game::ui::kGo);
  EXPECT_EQ(g.look("SoundsRow/Toggle"), game::ui::kGo);
  g.tap("MusicRow/Toggle");
  EXPECT_TRUE(game::AudioCotroller::instance->audioMute);
  EXPECT_EQ(g.look("MusicRow/Toggle"), game::ui::kPanel);
  // Each switch changes only its own look: with the music off, the sounds stay lit.
  EXPECT_EQ(g.look("SoundsRow/Toggle"), game::ui::kGo);
  g.tap("SoundsRow/Toggle");
  EXPECT_EQ(g.look("SoundsRow/Toggle"), game::ui::kPanel);
}

}  // namespace
