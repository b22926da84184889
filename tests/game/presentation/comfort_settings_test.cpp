// The comfort settings, worked from their panel: each takes effect at once (the mixer's buses, the
// camera's shake, the flashes' strength, the pause on focus loss) and is still in force after the
// game starts again on the same save. And low health shows by a mark, not by the red pulse alone.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "game/game.h"
#include "platform/app/engine.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/render/camera.h"
#include "platform/render/camera_shake.h"
#include "platform/store/settings_store.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_system.h"
#include "tests/platform/ui/ui_test_support.h"

using namespace platform;

namespace {

// Runs the built game headless on a save file and drives its comfort panel as a player would, then
// measures what reaches the mixer, the painter, the camera and the clock. Game owns one engine and
// scene. Its click and slide change a row of the panel, startRun leaves the shop, and the free
// functions below turn a flash, a shake or a focus loss into one value to compare. Check ok before
// using the rest, and let one Game end before the next opens the same save, since controllers are
// reached through static instances.
struct Game {
  explicit Game(const std::string& save) : engine(EngineConfig{.seed = 2, .storePath = save, .echoLog = false}) {
    ok = game::GameScene::build(engine, nullptr, &o);
    if (ok) game::OnboardingController::instance->Onboarded = 1;  // past the first start's tutorial
    engine.runFrames(3);
  }
  game::ComfortPanel& panel() { return *o.comfortPanel->get<game::ComfortPanel>(); }
  // Opens the panel, presses the row's switch and closes the panel again, with one frame for the
  // change to spread. A failed press returns from this helper alone, leaving the panel open, and
  // the test goes on.
  void click(const char* row) {
    panel().Open();
    ASSERT_TRUE(o.comfortPanel->find(std::string("Panel/Box/") + row + "/Switch")->get<Button>()->click()) << row;
    panel().Close();
    engine.runFrames(1);
  }
  void slide(const char* row, float value) {
    panel().Open();
    o.comfortPanel->find(std::string("Panel/Box/") + row + "/Slider")->get<Slider>()->set(value);
    panel().Close();
    engine.runFrames(1);
  }
  void startRun() {
    // The button press starts the run; the 1.5 seconds let the opening pass before a check
    // measures something.
    o.playButton->get<Button>()->click();
    engine.runSeconds(1.5);
  }
  AudioSystem& audio() { return *engine.scene().service<AudioSystem>(); }
  Engine engine;
  game::GameSceneObjects o;
  bool ok = false;
};

// The most of the damage flash the screen shows over the half second after a hit.
float damageFlashPeak(Game& g) {
  // Watches one sprite among the draws by comparing its address, so a vignette that is never drawn
  // leaves the peak at 0. The defaults case, which wants more than 0.9, shows that the sprite is
  // really found.
  struct Painter : platform::testing::RecordingPainter {
    const Sprite* vignette = nullptr;
    float peak = 0;
    void drawSprite(const Sprite& s, const Rect& r, Color c, float deg, bool fx, bool fy, const Rect& uv) override {
      if (&s == vignette) peak = std::max(peak, c.a);
      RecordingPainter::drawSprite(s, r, c, deg, fx, fy, uv);
    }
  } painter;
  painter.vignette = g.engine.sprites().get("ui_damage_vignette");
  game::HealthController::instance->substractHealth(1, false);
  for (int i = 0; i < 30; ++i) {
    g.engine.runFrames(1);
    // The base painter records each call, so the list is emptied per frame to keep it from
    // growing; peak lives outside it and survives.
    painter.calls.clear();
    g.engine.scene().service<UiSystem>()->draw(painter);
  }
  return painter.peak;
}

// How far the picture moves while a hard shake plays.
float shakePeak(Game& g) {
  Camera::main->object().get<CameraShake>()->Play(CameraShakeDescription{0.3f, 0.5f, 20, ShakeDecay::None, 2});
  float peak = 0;
  for (int i = 0; i < 10; ++i) {
    g.engine.runFrames(1);
    // The larger of the two axes counts, whatever its sign: offsets of -0.2 and 0.1 give 0.2.
    peak = std::max({peak, std::fabs(Camera::main->shakeOffset.x), std::fabs(Camera::main->shakeOffset.y)});
  }
  return peak;
}

// Samples the time scale after 30 frames without focus, before focus is given back, so that
// regaining it cannot change the answer.
bool pausesOnFocusLoss(Game& g) {
  g.engine.setFocus(false);
  g.engine.runFrames(30);
  const bool paused = g.engine.time().timeScale == 0;
  g.engine.setFocus(true);
  return paused;
}

// Every case begins on an empty save and starts the game twice. The change is made in the first
// start alone, so in the second the same check can pass only if the setting came back from the
// file. The defaults case goes through both starts too, with nothing changed.
TEST(ComfortSettings, EachTakesEffectAtOnceAndIsKeptAcrossAStart) {
  struct Case {
    const char* what;
    std::function<void(Game&)> change;  // through the panel
    std::function<void(Game&)> check;   // its effect, in a run
  };
  const Case cases[] = {
      {"defaults", [](Game&) {},
       [](Game& g) {
         EXPECT_EQ(g.audio().busVolume(AudioBus::Music), 1.0f);
         EXPECT_EQ(g.audio().busVolume(AudioBus::Sound), 1.0f);
         EXPECT_GT(shakePeak(g), 0.1f);
         EXPECT_GT(damageFlashPeak(g), 0.9f);
         EXPECT_TRUE(pausesOnFocusLoss(g));
       }},
      {"music volume", [](Game& g) { g.slide("MusicVolumeRow", 0.3f); },
       [](Game& g) {
         // The other bus is checked as well, so a slider wired to both would fail.
         EXPECT_NEAR(g.audio().busVolume(AudioBus::Music), 0.3f, 1e-4f);
         EXPECT_EQ(g.audio().busVolume(AudioBus::Sound), 1.0f);
         // The music playing now is at 0.3 of its own level.
         const AudioSource* music = game::AudioCotroller::instance->audioMusic[0];
         ASSERT_TRUE(music->isPlaying());
         // With a source volume of 1 this is 1 × 0.3 × 128 = 38.4, which rounds to 38.
         EXPECT_EQ(g.audio().level(*music), static_cast<int>(std::lround(music->volume * 0.3f * 128)));
       }},
      {"sound volume", [](Game& g) { g.slide("SoundVolumeRow", 0.0f); },
       [](Game& g) {
         EXPECT_EQ(g.audio().busVolume(AudioBus::Sound), 0.0f);
         EXPECT_EQ(g.audio().busVolume(AudioBus::Music), 1.0f);
       }},
      {"shake off", [](Game& g) { g.click("ShakeRow"); }, [](Game& g) { EXPECT_EQ(shakePeak(g), 0.0f); }},
      {"flashes soft", [](Game& g) { g.click("FlashesRow"); },
       [](Game& g) { EXPECT_NEAR(damageFlashPeak(g), game::ComfortSettings::kFlashAlpha[1], 0.05f); }},
      {"flashes off",
       [](Game& g) {
         // Each press moves the switch one step on: the first lands on soft, as in the case above,
         // and the second on off.
         g.click("FlashesRow");
         g.click("FlashesRow");
       },
       [](Game& g) { EXPECT_EQ(damageFlashPeak(g), 0.0f); }},
      {"no pause on focus loss", [](Game& g) { g.click("FocusPauseRow"); },
       [](Game& g) { EXPECT_FALSE(pausesOnFocusLoss(g)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The process id in the name keeps test processes running side by side off each other's save.
    const std::string save =
        (std::filesystem::temp_directory_path() / ("lanefire_comfort_" + std::to_string(getpid()) + ".sqlite"))
            .string();
    std::filesystem::remove(save);
    for (int start = 0; start < 2; ++start) {
      SCOPED_TRACE(start == 0 ? "as changed" : "after a new start");
      // Declared inside the loop, so the first game is destroyed before the second opens the file.
      Game g(save);
      ASSERT_TRUE(g.ok);
      if (start == 0) c.change(g);
      g.startRun();
      ASSERT_FALSE(game::StopController::instance->End);
      c.check(g);
    }
    std::filesystem::remove(save);
  }
}

TEST(ComfortSettings, ASaveHoldingNonsenseGivesTheDefaults) {
  const std::string save =
      (std::filesystem::temp_directory_path() / ("lanefire_comfort_bad_" + std::to_string(getpid()) + ".sqlite"))
          .string();
  std::filesystem::remove(save);
  {
    // The bad values go in through a running game's own store, and the block closes that game
    // before the next one reads them.
    Game g(save);
    auto* store = g.engine.scene().service<SettingsStore>();
    store->SetFloat(game::ComfortSettings::kMusicVolumeKey, 7.5f);
    store->SetFloat(game::ComfortSettings::kSoundVolumeKey, -3);
    store->SetInt(game::ComfortSettings::kFlashesKey, 9);
    g.engine.runFrames(1);
  }
  Game g(save);
  const game::ComfortSettings& c = *game::ComfortSettings::instance;
  // The volumes go to the nearest end of the range, 7.5 to 1 and -3 to 0, while the flash value 9
  // falls back to Normal.
  EXPECT_EQ(c.musicVolume(), 1.0f);
  EXPECT_EQ(c.soundVolume(), 0.0f);
  EXPECT_EQ(c.flashes(), game::ComfortSettings::Flashes::Normal);
  std::filesystem::remove(save);
}

TEST(LowHealth, IsMarkedOnTheReadOutWithTheFlashesOff) {
  // SQLite keeps this database in memory, so there is no file to remove.
  Game g(":memory:");
  ASSERT_TRUE(g.ok);
  game::ComfortSettings::instance->setFlashes(game::ComfortSettings::Flashes::Off);
  g.startRun();
  game::HealthController* health = game::HealthController::instance;
  SceneObject* heart = health->healthIcon;
  SceneObject* mark = health->lowHealthMark;
  EXPECT_TRUE(heart->activeInHierarchy());
  EXPECT_FALSE(mark->activeInHierarchy());
  // Asks for the damage that leaves a tenth of the starting health: at 100 of 100 it takes 90 and
  // leaves 10.
  health->substractHealth(health->health - health->GetStartHealth() / 10, false);
  g.engine.runFrames(2);
  EXPECT_FALSE(heart->activeInHierarchy());
  EXPECT_TRUE(mark->activeInHierarchy());
  health->AddHealth(1);  // a seventh back: out of the low band
  health->AddHealth(1);
  g.engine.runFrames(2);
  EXPECT_TRUE(heart->activeInHierarchy());
  EXPECT_FALSE(mark->activeInHierarchy());
}

}  // namespace
