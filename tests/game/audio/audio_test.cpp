// The music switches, the mute settings and the one-shot effects.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/audio/audio_cotroller.h"
#include "game/audio/button_click.h"
#include "game/audio/explosion_sound.h"
#include "game/audio/play_music.h"
#include "game/audio/powerup_sounds.h"
#include "game/audio/result_ui_sound.h"
#include "game/flow/stop_controller.h"
#include "platform/app/engine.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"

namespace game {
namespace {

using platform::AudioClip;
using platform::AudioSource;
using platform::SceneObject;

// Tests music switching, muting and sound effects on a small scene of its own, without the rest of
// the game. The constructor hands PlayMusic three 30 s tracks before any frame runs, since the
// first frame starts the menu music. Tests then call the sound components directly and read the
// result from the music source (its clip, position and mute flag) or from the audio system's play
// count for a clip name. Time passes only when a test runs the engine, so positions in a track can
// be checked against the seconds run.
struct Audio : ::testing::Test {
  // Members are initialised in the order they are declared, so the engine must stay above
  // everything taken from it.
  platform::Engine engine{platform::EngineConfig{.echoLog = false}};
  platform::Scene& scene = engine.scene();
  platform::AudioSystem& audio = engine.audio();
  StopController* stop = scene.create("Controllers").add<StopController>();
  SceneObject& musicObject = scene.create("Music");
  AudioSource* musicSource = musicObject.add<AudioSource>();
  PlayMusic* music = musicObject.add<PlayMusic>();
  SceneObject& effects = scene.create("Effects");
  AudioSource* effectSource = effects.add<AudioSource>();
  ButtonClick* click = effects.add<ButtonClick>();
  ExplosionSound* explosions = effects.add<ExplosionSound>();

  // Short clips made here, so the test names what it hears.
  AudioClip* tone(const std::string& name, double seconds) {
    // The length is turned into samples at 44100 a second, so 0.5 s gives 22050 of them at a
    // constant level. The name is what plays() counts by, so clips in one test need different
    // names.
    return audio.addClip(AudioClip(name, 1, std::vector<float>(static_cast<std::size_t>(seconds * 44100), 0.1f)));
  }
  int plays(const char* clip) const { return audio.playCount(clip); }

  Audio() {
    musicSource->loop = true;
    music->menuMusic = tone("menu", 30);
    music->BattleMusic = tone("battle", 30);
    music->BossBattleMusic = tone("boss", 30);
  }
};

TEST_F(Audio, TheMenuMusicStartsOnTheFirstFrameAndEverySwitchRestartsTheTrack) {
  engine.runFrames(1);
  EXPECT_EQ(musicSource->clip, music->menuMusic);
  EXPECT_TRUE(musicSource->isPlaying());
  music->PlayBattleMusic();
  engine.runSeconds(2);
  // Makes sure the track is well under way; otherwise a position below 0.1 after the second call
  // would not prove a restart.
  ASSERT_GT(musicSource->time(), 1.5);
  music->PlayBattleMusic();  // the same track again: from its start
  EXPECT_EQ(musicSource->clip, music->BattleMusic);
  EXPECT_LT(musicSource->time(), 0.1);
  EXPECT_EQ(plays("battle"), 2);
}

TEST_F(Audio, ATrackAskedForBeforeItIsReadyStartsFromItsBeginningOnceItIs) {
  bool battleReady = false;
  // Holds back the battle track alone. The flag is captured by reference, so changing it below
  // takes effect the next time the player asks.
  music->ready = [&](const AudioClip& clip) { return &clip != music->BattleMusic || battleReady; };
  engine.runFrames(1);
  ASSERT_TRUE(musicSource->isPlaying());  // the menu's, ready from the start
  music->PlayBattleMusic();
  engine.runSeconds(1);
  EXPECT_FALSE(musicSource->isPlaying());  // not the menu's any more, nor a half-made battle track
  EXPECT_EQ(plays("battle"), 0);
  battleReady = true;
  engine.runFrames(1);
  EXPECT_EQ(musicSource->clip, music->BattleMusic);
  EXPECT_TRUE(musicSource->isPlaying());
  // A second was spent waiting, so a position near 0 shows that the track starts when it becomes
  // ready, not when it was asked for.
  EXPECT_LT(musicSource->time(), 0.1);
  EXPECT_EQ(plays("battle"), 1);
  // Asked for again while waiting, the later wish wins.
  battleReady = false;
  // The menu request replaces the waiting battle request, so battle becoming ready afterwards
  // starts nothing and its count stays at 1.
  music->PlayBattleMusic();
  music->PlayMenuMusic();
  battleReady = true;
  engine.runSeconds(1);
  EXPECT_EQ(musicSource->clip, music->menuMusic);
  EXPECT_EQ(plays("battle"), 1);
}

TEST_F(Audio, MutingTheMusicLetsItRunSilentlySoUnmutingResumesIt) {
  auto* controller = scene.create("AudioController").add<AudioCotroller>();
  controller->audioMusic = {musicSource};
  controller->audioSounds = {effectSource};
  engine.runFrames(1);
  music->PlayBossBattleMusic();
  engine.runSeconds(1);
  controller->SetAudioMusicMute(true);
  EXPECT_TRUE(musicSource->mute);
  // Muting the music touches only the sources listed in audioMusic.
  EXPECT_FALSE(effectSource->mute);
  engine.runSeconds(3);
  controller->SetAudioMusicMute(false);
  EXPECT_FALSE(musicSource->mute);
  EXPECT_EQ(musicSource->clip, music->BossBattleMusic);
  // One second heard and three muted make 4. Pausing while muted would leave it near 1, and
  // restarting on unmute near 0.
  EXPECT_NEAR(musicSource->time(), 4, 0.1);
}

TEST_F(Audio, EachSwitchShowsExactlyOneIconOfItsPair) {
  auto* controller = scene.create("AudioController").add<AudioCotroller>();
  SceneObject* icons[4];
  const char* names[] = {"MusicOn", "MusicOff", "SoundOn", "SoundOff"};
  for (int i = 0; i < 4; ++i) icons[i] = &scene.create(names[i]);
  controller->MusicOn = icons[0];
  controller->MusicOff = icons[1];
  controller->SoundOn = icons[2];
  controller->SoundOff = icons[3];
  controller->audioSounds = {effectSource};
  controller->SetSoundMute(true);
  EXPECT_TRUE(effectSource->mute);
  EXPECT_TRUE(icons[3]->activeSelf());
  EXPECT_FALSE(icons[2]->activeSelf());
  // The music was not muted before this call, so the icons have to follow the value passed in, not
  // a change from one state to the other.
  controller->SetAudioMusicMute(false);
  EXPECT_TRUE(icons[0]->activeSelf());
  EXPECT_FALSE(icons[1]->activeSelf());
  controller->SetSoundMute(false);
  EXPECT_FALSE(effectSource->mute);
  EXPECT_TRUE(icons[2]->activeSelf());
  EXPECT_FALSE(icons[3]->activeSelf());
}

// One row of the table: the two flags stay the same for both calls, and the two names give the
// track expected after each.
struct SettingsCase {
  bool stopped, bossFight;
  const char* settingsOpened;  // the track after SettingsCliced, from battle music
  const char* returned;        // the track after ReturnToGameClicked
};

class SettingsMusic : public Audio, public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(SettingsMusic, OpeningAndClosingTheSettingsSwitchesOnlyDuringARun) {
  engine.runFrames(1);
  music->PlayBattleMusic();
  stop->Stop = GetParam().stopped;
  stop->BossFight = GetParam().bossFight;
  music->SettingsCliced();
  // Compared by name because the table's rows are made before any fixture has created its clips.
  EXPECT_EQ(musicSource->clip->name(), GetParam().settingsOpened);
  music->ReturnToGameClicked();
  EXPECT_EQ(musicSource->clip->name(), GetParam().returned);
}

// While not stopped, opening goes to the menu track and closing picks boss or battle by BossFight.
// While stopped, neither call changes the track, even with BossFight set.
INSTANTIATE_TEST_SUITE_P(Table, SettingsMusic,
                         ::testing::Values(SettingsCase{false, false, "menu", "battle"},
                                           SettingsCase{false, true, "menu", "boss"},
                                           SettingsCase{true, false, "battle", "battle"},
                                           SettingsCase{true, true, "battle", "battle"}));

TEST_F(Audio, TheRandomExplosionNeverPicksTheLastClipOfItsList) {
  explosions->ExplosionsNormal = {tone("a", 0.1), tone("b", 0.1), tone("c", 0.1)};
  // A list of one is the edge case of leaving out the last clip: its only clip must still be
  // played, all 200 times.
  explosions->CarDrops = {tone("only", 0.1)};
  engine.runFrames(1);
  for (int i = 0; i < 200; ++i) {
    explosions->PlayExplosionNormal();
    explosions->PlayCarDrop();
  }
  // 200 picks between two clips average 100 each, so a floor of 50 leaves wide room for chance
  // while still catching a clip that is hardly picked.
  EXPECT_GT(plays("a"), 50);
  EXPECT_GT(plays("b"), 50);
  EXPECT_EQ(plays("c"), 0);
  EXPECT_EQ(plays("only"), 200);
}

TEST_F(Audio, EffectsOfOneFramePlayOverEachOtherAndTheResultScreenSoundsThroughTheClicks) {
  click->resultSound = tone("result", 0.5);
  click->collectRewardSound = tone("reward", 0.5);
  click->coinSound = tone("coin", 0.5);
  auto* pickups = effects.add<PowerupSounds>();
  // Pickups share the source the clicks use, so the test also covers two components playing
  // through one source.
  pickups->pickupSource = effectSource;
  pickups->NitroPickup = tone("nitro", 0.5);
  SceneObject& resultPanel = scene.create("Result");
  resultPanel.add<ResultUISound>();
  engine.runFrames(1);
  // The method is found by its name as text, and the result is the number of components that
  // answered. The panel is given no clips of its own; the sounds counted below are those set on
  // click.
  EXPECT_EQ(resultPanel.sendMessage("PlaySound"), 1);  // as the result screen's animation event
  EXPECT_EQ(resultPanel.sendMessage("PlayNewBestSound"), 1);
  click->PlayCoinSound();
  // The same clip twice in one frame must give two voices, not restart the first.
  click->PlayCoinSound();
  pickups->PlayNitroPickupSound();
  engine.runFrames(1);
  EXPECT_EQ(plays("result"), 1);
  EXPECT_EQ(plays("reward"), 1);
  EXPECT_EQ(plays("coin"), 2);
  EXPECT_EQ(plays("nitro"), 1);
  // The effects last half a second, so one frame later they are all still sounding: result,
  // reward, two coins and nitro make five, and the menu track is the sixth.
  EXPECT_EQ(audio.voicesPlaying(), 6);  // five effects over the menu music
}

}  // namespace
}  // namespace game
