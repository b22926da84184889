// The whole scene's guns and sound: a run fires, the settings switches mute and are remembered.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "game/game.h"
#include "platform/app/engine.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/ui/button.h"
#include "tests/support/allocation_counter.h"

using namespace platform;

namespace {

struct Played {
  Engine engine;
  game::GameSceneObjects o;
  explicit Played(const std::string& save) : engine(EngineConfig{.storePath = save, .echoLog = false}) {
    std::string error;
    EXPECT_TRUE(game::GameScene::build(engine, &error, &o)) << error;
    game::OnboardingController::instance->Onboarded = 1;  // past the first start's tutorial
    engine.runFrames(2);
  }
  void openSettings() {
    engine.scene().find("Canvas/StartScreen/MenuSettingsButton")->get<Button>()->click();
    engine.runFrames(2);
  }
  Button& toggle(const char* row) {
    return *o.settingsPanel->find(std::string("Panel/Box/") + row + "/Toggle")->get<Button>();
  }
  AudioSource& music() { return *engine.scene().find("Audio/Music")->get<AudioSource>(); }
};

TEST(WeaponsScene, ARunFiresTheMainGunWithItsShotAndItsBulletsFlyUpTheRoad) {
  Played p(":memory:");
  p.o.playButton->get<Button>()->click();
  p.engine.runSeconds(2);
  EXPECT_GE(p.engine.audio().playCount("GunShot"), 3);
  int flying = 0;
  for (SceneObject* b : *game::ObjectPooler::instance->queue("bullet1"))
    if (b->activeSelf()) {
      ++flying;
      EXPECT_GT(b->transform.position().y, p.o.cars[0]->transform.position().y);
    }
  EXPECT_GT(flying, 0);
  EXPECT_FALSE(p.engine.log().contains("doesn't exist"));
}

// Every gun at its biggest, side guns, rapid shot and a string of rockets: once the run is under way,
// firing, exploding and the blasts on the road touch the heap not once.
TEST(WeaponsScene, AMinuteOfFullFireAllocatesNothing) {
  Played p(":memory:");
  game::ShopController* shop = game::ShopController::instance;
  shop->gun = 10;
  shop->doubleGun = 10;
  shop->SetDoubleGun();
  p.o.playButton->get<Button>()->click();
  game::PowerUpController::instance->rockets = 1000;
  game::PowerUpController::instance->rapidShot = true;
  p.engine.runSeconds(5);  // a few rockets gone off: everything they use has been used once
  const long before = lanefire::testing::allocationCount();
  p.engine.runSeconds(60);
  EXPECT_EQ(lanefire::testing::allocationCount() - before, 0);
  EXPECT_LT(game::PowerUpController::instance->rockets, 975);
  EXPECT_GT(p.engine.audio().playCount("ExplosionNormal1") + p.engine.audio().playCount("ExplosionNormal2") +
                p.engine.audio().playCount("ExplosionNormal3") + p.engine.audio().playCount("ExplosionNormal4"),
            20);
}

TEST(WeaponsScene, ABlastBurnsOutAndLeavesTheRoadEvenWhenTheRoadStops) {
  Played p(":memory:");
  p.o.playButton->get<Button>()->click();
  game::PowerUpController::instance->rockets = 1;
  p.engine.runSeconds(3);  // launched after 2 s, gone off 0.9 s later
  SceneObject* blast = nullptr;
  for (SceneObject* r : *game::ObjectPooler::instance->queue("PlayerRocket"))
    if (r->activeSelf()) blast = r;
  ASSERT_NE(blast, nullptr);
  ASSERT_TRUE(blast->get<game::CarRocket>()->exploded);
  game::StopController::instance->Stop = true;  // as in the shop: the road and the blast stand still
  p.engine.runSeconds(1);
  EXPECT_TRUE(blast->activeSelf());
  p.engine.runSeconds(2);
  EXPECT_FALSE(blast->activeSelf());
}

TEST(AudioScene, TheSettingsOfARunRestartTheMenuMusicAndClosingThemPlaysTheBattleMusic) {
  Played p(":memory:");
  Button& settings = *p.o.settingsButton->get<Button>();
  Button& close = *p.o.settingsPanel->find("Panel/Box/CloseButton")->get<Button>();
  p.openSettings();  // in the shop: the menu music goes on undisturbed
  EXPECT_EQ(p.engine.audio().playCount("MenuMusic"), 1);
  close.click();
  EXPECT_EQ(p.music().clip->name(), "MenuMusic");
  p.o.playButton->get<Button>()->click();
  p.engine.runSeconds(1);
  settings.click();
  EXPECT_EQ(p.engine.audio().playCount("MenuMusic"), 2) << "restarted for the settings";
  p.engine.runFrames(2);  // the panel pops in
  close.click();
  EXPECT_EQ(p.music().clip->name(), "BattleMusic");
  EXPECT_LT(p.music().time(), 0.1) << "from its start";
}

TEST(AudioScene, TheSettingsSwitchesMuteFlipTheirIconsAndAreRememberedNextTime) {
  // Its own file per process: other test runs on this machine may be at the same test.
  const std::string save = ::testing::TempDir() + "audio_switches_" + std::to_string(getpid()) + ".sqlite";
  std::remove(save.c_str());
  {
    Played p(save);
    ASSERT_TRUE(p.music().isPlaying());
    EXPECT_EQ(p.music().clip->name(), "MenuMusic");
    p.openSettings();
    p.engine.audio().clearPlays();
    p.toggle("MusicRow").click();
    EXPECT_TRUE(p.music().mute);
    EXPECT_TRUE(p.music().isPlaying()) << "muted music runs on silently";
    EXPECT_TRUE(p.toggle("MusicRow").object().find("IconOff")->activeSelf());
    EXPECT_FALSE(p.toggle("MusicRow").object().find("Icon")->activeSelf());
    EXPECT_EQ(p.engine.audio().playCount("ButtonClick"), 1);
    p.engine.runFrames(1);  // the frame's writes reach the file
  }
  Played again(save);
  EXPECT_TRUE(again.music().mute);
  EXPECT_TRUE(again.toggle("MusicRow").object().find("IconOff")->activeSelf());
  EXPECT_FALSE(game::AudioCotroller::instance->soundMute);
  again.openSettings();
  AudioSource& effects = *again.engine.scene().find("Audio/ExplosionSound")->get<AudioSource>();
  again.toggle("SoundsRow").click();
  EXPECT_TRUE(effects.mute);
  EXPECT_TRUE(again.music().mute) << "the sound switch leaves the music as it was";
  again.toggle("SoundsRow").click();
  EXPECT_FALSE(effects.mute);
  std::remove(save.c_str());
}

}  // namespace
