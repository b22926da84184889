// The saved game: every key written, the game quit and started again on the same file, and all
// equal; the first start; flags other than 1; stored values out of range.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "game/game.h"
#include "game/scene/game_scene.h"
#include "platform/app/engine.h"
#include "platform/store/settings_store.h"

using namespace platform;

namespace game {
namespace {

// Checks that saved progress survives a restart, that a first start fills an empty store, and that
// bad stored values are mended on loading. Each test makes a Game on a store path and calls
// start(), which builds the scene, loads the store and makes a first save. State is then read
// through the controllers' static instances, the cars and the store itself. The restart test needs
// a real file, kept in a temporary directory that is removed at the end, while the others use an
// in-memory store.
struct TempDir {
  std::filesystem::path dir;
  TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "lanefire-save-XXXXXX").string();
    // mkdtemp writes the unique name over the six X characters in place, so it needs the string's
    // writable buffer.
    dir = mkdtemp(tmpl.data());
  }
  ~TempDir() { std::filesystem::remove_all(dir); }
};

struct Game {
  Engine engine;
  GameSceneObjects o;
  // Opening the store is kept apart from start() so that a test can put values into it before the
  // scene loads them. The fixed seed makes runs repeatable.
  explicit Game(const std::string& store) : engine(EngineConfig{.seed = 2, .storePath = store, .echoLog = false}) {}
  // Built and through its first frames (the load, then the shop's first save).
  void start() {
    std::string error;
    // ASSERT_TRUE returns from the function it is in and so needs one returning void, which a
    // constructor is not.
    ASSERT_TRUE(GameScene::build(engine, &error, &o)) << error;
    engine.runFrames(3);
  }
  CarStats& car(int i) { return *o.cars[static_cast<std::size_t>(i)]->get<CarStats>(); }
};

TEST(SavedGame, EveryKeyComesBackAfterQuittingAndStartingAgain) {
  // Declared before both games, so it is destroyed after them and the directory outlives their use
  // of the file.
  TempDir temp;
  const std::string path = (temp.dir / "save.sqlite").string();
  {
    // The inner block ends this game before the second one opens the same file, so the values can
    // only come back through the store.
    Game g(path);
    g.start();
    MoneyController::instance->money = 12345;
    OnboardingController::instance->Onboarded = 1;
    ScoreController* sc = ScoreController::instance;
    sc->OverallDistance = 321.5f;
    sc->BestDistance = 17.25f;
    sc->OverallKilledCars = 901;
    sc->policeCars = 77;
    sc->boosters = 55;
    sc->level = 6;
    sc->saveDistance = 42.5f;
    // These five counters all differ, so two keys swapped between saving and loading would show
    // up.
    sc->heals = 11;
    sc->nitros = 12;
    sc->lasers = 13;
    sc->rockets = 14;
    sc->revives = 15;
    // Only cars 3 and 5 are paid, so a flag stored under a neighbour's key would be noticed.
    AchievementController::instance->car3Paid = true;
    AchievementController::instance->car5Paid = true;
    ShopController* shop = ShopController::instance;
    shop->shield = 1;  // car 1 is current: the shop holds its levels
    shop->gun = 2;
    shop->doubleGun = 3;
    // Index 0 is car 1, whose levels were set through the shop above. The others are set on the
    // cars themselves: index 1 gets shield 4, gun 9 and double gun 1, index 4 gets 7, 6 and 4.
    for (int i = 1; i < 5; ++i) {
      g.car(i).shield = i + 3;
      g.car(i).gun = 10 - i;
      g.car(i).doubleGun = i;
    }
    shop->magnet = 4;
    shop->nitro = 5;
    shop->laser = 6;
    shop->rocket = 7;
    shop->heal = 8;
    shop->rapidshot = 10;
    // Only the music is muted, so the checks after the restart also prove that the two mute flags
    // are stored separately.
    AudioCotroller::instance->SetAudioMusicMute(true);
    SaveController::instance->SaveGame();
    g.engine.runFrames(1);
  }
  Game g(path);
  g.start();
  EXPECT_EQ(MoneyController::instance->money, 12345);
  EXPECT_EQ(OnboardingController::instance->Onboarded, 1);
  const ScoreController* sc = ScoreController::instance;
  EXPECT_FLOAT_EQ(sc->OverallDistance, 321.5f);
  EXPECT_FLOAT_EQ(sc->BestDistance, 17.25f);
  EXPECT_EQ(sc->OverallKilledCars, 901);
  EXPECT_EQ(sc->policeCars, 77);
  EXPECT_EQ(sc->boosters, 55);
  EXPECT_EQ(sc->level, 6);
  EXPECT_FLOAT_EQ(sc->saveDistance, 42.5f);
  EXPECT_FLOAT_EQ(sc->distance, 42.5f);  // a start resumes at the checkpoint
  EXPECT_EQ(sc->heals, 11);
  EXPECT_EQ(sc->nitros, 12);
  EXPECT_EQ(sc->lasers, 13);
  EXPECT_EQ(sc->rockets, 14);
  EXPECT_EQ(sc->revives, 15);
  const AchievementController* a = AchievementController::instance;
  EXPECT_FALSE(a->car2Paid);
  EXPECT_TRUE(a->car3Paid);
  EXPECT_FALSE(a->car4Paid);
  EXPECT_TRUE(a->car5Paid);
  const ShopController* shop = ShopController::instance;
  EXPECT_EQ(CarChangeController::instance->actualCar, 0);  // every start is on car 1
  EXPECT_EQ(shop->shield, 1);
  EXPECT_EQ(shop->gun, 2);
  EXPECT_EQ(shop->doubleGun, 3);
  // The loaded double gun level must also reach the car's visible parts, not just the shop's
  // number.
  EXPECT_TRUE(g.car(0).DoubleGuns->activeSelf());
  for (int i = 1; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(g.car(i).shield, i + 3);
    EXPECT_EQ(g.car(i).gun, 10 - i);
    EXPECT_EQ(g.car(i).doubleGun, i);
  }
  EXPECT_EQ(shop->magnet, 4);
  EXPECT_EQ(shop->nitro, 5);
  EXPECT_EQ(shop->laser, 6);
  EXPECT_EQ(shop->rocket, 7);
  EXPECT_EQ(shop->heal, 8);
  EXPECT_EQ(shop->rapidshot, 10);
  EXPECT_TRUE(AudioCotroller::instance->audioMute);
  EXPECT_FALSE(AudioCotroller::instance->soundMute);
  EXPECT_EQ(g.o.startScreen->find("CarUpgrades/Car1Upgrades/Content/MainGun/Level")->get<Text>()->text, "2 / 10");
}

TEST(SavedGame, TheFirstStartReadsNothingAndTheFirstSaveWritesEveryKey) {
  Game g(":memory:");
  // No SaveGame call is needed, because the frames run by start() already include the shop's first
  // save.
  g.start();
  EXPECT_EQ(MoneyController::instance->money, 0);
  EXPECT_EQ(ScoreController::instance->level, 1);
  const SettingsStore& store = g.engine.store();
  for (const char* key :
       {"Money",      "Onboarded",    "QuestDistance", "BestDistance", "QuestCars",  "QuestPolice", "QuestBoosters",
        "Level",      "StartDist",    "Heals",         "Nitros",       "Lasers",     "Rockets",     "Revives",
        "car2",       "car3",         "car4",          "car5",         "carShield0", "carGun0",     "carDoubleGun0",
        "carShield4", "carGun4",      "carDoubleGun4", "carMagnet",    "carLaser",   "carNitro",    "carRocket",
        "carHeal",    "carRapidShot", "audioMute",     "soundMute"})
    EXPECT_TRUE(store.HasKey(key)) << key;
  EXPECT_EQ(store.GetInt("Level"), 1);
  // Cars are numbered 0 to 4 in the keys, so the list above tries both ends and this checks that
  // nothing is written past them.
  EXPECT_FALSE(store.HasKey("carShield5"));
}

TEST(SavedGame, StoredValuesOutOfRangeAreBroughtIntoRangeAndLogged) {
  Game g(":memory:");
  // The bad values must go in before start(), which is when they are read.
  SettingsStore& store = g.engine.store();
  store.SetInt("Money", -50);
  store.SetInt("carGun0", 11);
  store.SetInt("carShield2", -1);
  store.SetInt("carMagnet", 99);
  store.SetInt("car2", 2);  // only 1 is true
  store.SetInt("car3", 7);
  store.SetInt("car4", 1);
  store.SetInt("audioMute", 2);
  store.SetInt("Level", -3);
  store.SetFloat("StartDist", -4);
  store.SetInt("QuestCars", -9);
  g.start();
  EXPECT_EQ(MoneyController::instance->money, 0);
  // Levels are held to 0 through 10, so 11 becomes 10 here, while the shield of -1 becomes 0 and
  // the magnet of 99 becomes 10. Car index 0 is read through the shop because it is the current
  // car.
  EXPECT_EQ(ShopController::instance->gun, 10);
  EXPECT_EQ(g.car(2).shield, 0);
  EXPECT_EQ(ShopController::instance->magnet, 10);
  EXPECT_FALSE(AchievementController::instance->car2Paid);
  EXPECT_FALSE(AchievementController::instance->car3Paid);
  EXPECT_TRUE(AchievementController::instance->car4Paid);
  EXPECT_FALSE(AudioCotroller::instance->audioMute);
  EXPECT_EQ(ScoreController::instance->level, 1);
  EXPECT_EQ(ScoreController::instance->saveDistance, 0);
  EXPECT_EQ(ScoreController::instance->OverallKilledCars, 0);
  // The log can be searched even with echoing off, and each message names the key, the stored
  // value and the value used instead.
  EXPECT_TRUE(g.engine.log().contains("Saved game: carGun0 was 11, read as 10."));
  EXPECT_TRUE(g.engine.log().contains("Saved game: Money was -50, read as 0."));
  // The mended values are what the next save writes.
  EXPECT_EQ(store.GetInt("carGun0"), 10);
  // The stored 7 was read as false, so saving the flag again turns it into 0.
  EXPECT_EQ(store.GetInt("car3"), 0);
  // The shop draws the mended level without reading past its tables.
  EXPECT_EQ(g.o.startScreen->find("CarUpgrades/Car1Upgrades/Content/MainGun/Level")->get<Text>()->text, "MAX");
}

}  // namespace
}  // namespace game
