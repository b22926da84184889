/*
 * Drives sources through play, pause, stop, mute and activation, then checks the outcome in the
 * AudioSystem's play record, voice count and levels. A test makes clips of stated length, starts
 * them, and moves sound time on with world.run, a sixtieth of a second per frame, so positions and
 * endings can be worked out from frame counts. The record outlives the voices: it still counts
 * sounds that have ended, were muted or lost their voice. The suite is instantiated at the end of
 * the file, once per back end.
 */
#include "platform/audio/audio_source.h"

#include <gtest/gtest.h>

#include "audio_fixture.h"

namespace platform {
namespace {

using Backend = AudioSystem::Backend;

// The record is the same whether a speaker exists or not, so every behaviour the game's tests
// assert on is checked against both back ends (the mixer runs on SDL's dummy driver here).
class AudioSourceTest : public ::testing::TestWithParam<Backend> {
 protected:
  // GoogleTest sets the parameter before it constructs the fixture, so GetParam() already works in
  // this initializer. Each test gets a new world, with an empty record and log.
  AudioWorld world{GetParam()};
};

TEST_P(AudioSourceTest, OneShotsOverlapAndEveryPlayIsRecordedInOrder) {
  AudioClip* music = world.makeClip("Music", 30, 2);
  AudioClip* boom = world.makeClip("Boom", 0.5);
  AudioClip* coin = world.makeClip("Coin", 0.2);
  AudioSource& speaker = world.makeSource();
  speaker.clip = music;
  speaker.loop = true;

  // Play comes before any update and is recorded at frame 0; the single frame run next puts the
  // one-shots at frame 1.
  speaker.Play();
  world.run(1);
  speaker.PlayOneShot(boom);
  speaker.PlayOneShot(boom);  // same frame, same clip: both sound
  speaker.PlayOneShot(coin);

  EXPECT_EQ(world.audio->playCount("Boom"), 2);
  EXPECT_EQ(world.audio->playCount("Coin"), 1);
  EXPECT_EQ(world.audio->playCount("Music"), 1);
  EXPECT_EQ(world.audio->playCount("Nothing"), 0);
  // One voice for the music, two for the booms and one for the coin.
  EXPECT_EQ(world.audio->voicesPlaying(), 4);
  EXPECT_TRUE(speaker.isPlaying()) << "one-shots never cut the main clip";

  auto plays = world.audio->plays();
  ASSERT_EQ(plays.size(), 4u);
  EXPECT_EQ(plays[0].clip, "Music");
  EXPECT_FALSE(plays[0].oneShot);
  EXPECT_EQ(plays[0].frame, 0);
  EXPECT_EQ(plays[1].clip, "Boom");
  EXPECT_TRUE(plays[1].oneShot);
  EXPECT_EQ(plays[1].frame, 1);
  EXPECT_EQ(plays[3].clip, "Coin");

  world.run(18);  // 0.3 s: the coin is over, the booms are not
  EXPECT_EQ(world.audio->voicesPlaying(), 3);
  // 36 frames make 0.6 s, past the booms' 0.5 s, so only the looping music still holds a voice.
  world.run(18);
  EXPECT_EQ(world.audio->voicesPlaying(), 1);

  world.audio->clearPlays();
  EXPECT_TRUE(world.audio->plays().empty());
  EXPECT_EQ(world.audio->playCount("Boom"), 0);
  EXPECT_TRUE(speaker.isPlaying()) << "clearing the record stops nothing";
}

// Muting is a flag, not a stop: a muted track runs on and unmuting picks it up where it has got to.
TEST_P(AudioSourceTest, MutedMusicKeepsItsPlaceAndLoops) {
  AudioClip* boss = world.makeClip("BossMusic", 4.0, 2);
  AudioSource& music = world.makeSource("Music");
  music.clip = boss;
  music.loop = true;
  music.Play();
  world.run(60);  // 1 s
  music.mute = true;
  world.run(90);  // 1.5 s muted
  EXPECT_TRUE(music.isPlaying());
  // 60 frames heard and 90 muted are 150 / 60 = 2.5 s: muted frames count in full.
  EXPECT_NEAR(music.time(), 2.5, 1e-3);
  music.mute = false;
  world.run(120);  // 2 s more: round the end of the 4 s loop
  EXPECT_TRUE(music.isPlaying());
  // 270 frames are 4.5 s, which wraps to 0.5 s in a 4 s loop. The tolerance absorbs the rounding
  // of many 1/60 steps.
  EXPECT_NEAR(music.time(), 0.5, 1e-3);
  EXPECT_EQ(world.audio->playCount("BossMusic"), 1) << "the loop is one play, however often it comes round";
}

TEST_P(AudioSourceTest, PlayRestartsEvenTheSameClipAndLetsGoOfTheOldVoice) {
  AudioClip* menu = world.makeClip("MenuMusic", 10, 2);
  AudioClip* battle = world.makeClip("BattleMusic", 10, 2);
  AudioSource& music = world.makeSource("Music");
  music.loop = true;
  music.clip = menu;
  music.Play();
  // Puts the track 2 s in, so a time of zero after the next Play can only come from a restart.
  world.run(120);
  music.Play();
  EXPECT_EQ(music.time(), 0.0);
  music.clip = battle;
  music.Play();
  // Three Play calls leave one voice, because each gives up the source's earlier main voice,
  // whether the clip changed or not.
  EXPECT_EQ(world.audio->voicesPlaying(), 1) << "one music track at a time";
  EXPECT_EQ(world.audio->playCount("MenuMusic"), 2);
  EXPECT_EQ(world.audio->playCount("BattleMusic"), 1);
}

TEST_P(AudioSourceTest, PlaysRecordWhetherTheyWereHeard) {
  AudioClip* shot = world.makeClip("Shot", 0.1);
  AudioSource& guns = world.makeSource();
  guns.PlayOneShot(shot);
  guns.mute = true;
  guns.PlayOneShot(shot);
  // Cleared so that the third play is marked muted by the master mute alone.
  guns.mute = false;
  world.audio->setMasterMute(true);
  guns.PlayOneShot(shot);
  auto plays = world.audio->plays();
  ASSERT_EQ(plays.size(), 3u);
  EXPECT_FALSE(plays[0].muted);
  EXPECT_TRUE(plays[1].muted);
  EXPECT_TRUE(plays[2].muted);
  EXPECT_EQ(world.audio->playCount("Shot"), 3);
}

// A level is source volume times bus volume times master volume, scaled to 128. With the music
// source at 0.5 and its bus at 0.5, that is 0.5 * 0.5 * 128 = 32.
TEST_P(AudioSourceTest, EachBusVolumeScalesOnlyItsOwnSources) {
  AudioClip* tune = world.makeClip("Tune", 5);
  AudioSource& music = world.makeSource("Music");
  AudioSource& effects = world.makeSource("Effects");
  music.bus = AudioBus::Music;
  music.volume = 0.5f;
  for (AudioSource* s : {&music, &effects}) {
    s->clip = tune;
    s->loop = true;
    s->Play();
  }
  struct Case {
    float musicBus, soundBus, master;
    bool muted;
    int musicLevel, soundLevel;  // of 128
  };
  // The effects source keeps its default bus and volume, so its expected level follows the sound
  // bus and master alone. In the clamped row, 2 counts as 1 and leaves the music at 64, while -1
  // counts as 0.
  const Case cases[] = {{1, 1, 1, false, 64, 128},    {0.5f, 1, 1, false, 32, 128},
                        {1, 0.25f, 1, false, 64, 32}, {0, 1, 1, false, 0, 128},
                        {1, 1, 0.5f, false, 32, 64},  {2, -1, 1, false, 64, 0},  // clamped to 0..1
                        {0.5f, 0.5f, 1, true, 0, 64}};  // a muted source is silent whatever its bus says
  for (const Case& c : cases) {
    world.audio->setBusVolume(AudioBus::Music, c.musicBus);
    world.audio->setBusVolume(AudioBus::Sound, c.soundBus);
    world.audio->setMasterVolume(c.master);
    music.mute = c.muted;
    world.run(1);
    EXPECT_EQ(world.audio->level(music), c.musicLevel) << c.musicBus << " " << c.soundBus << " " << c.master;
    EXPECT_EQ(world.audio->level(effects), c.soundLevel) << c.musicBus << " " << c.soundBus << " " << c.master;
  }
  effects.Stop();
  // -1 means the source has no main voice, which differs from 0, a voice that plays silently.
  EXPECT_EQ(world.audio->level(effects), -1);
}

TEST_P(AudioSourceTest, DeactivationStopsEverythingTheSourcePlays) {
  AudioClip* loop = world.makeClip("Loop", 5, 2);
  AudioClip* boom = world.makeClip("Boom", 2);
  AudioSource& speaker = world.makeSource();
  AudioSource& other = world.makeSource("Other");
  speaker.clip = loop;
  speaker.loop = true;
  speaker.playOnActivate = true;
  speaker.Play();
  speaker.PlayOneShot(boom);
  other.PlayOneShot(boom);

  // Both of the speaker's voices end here, the loop and its one-shot; the one left is the other
  // source's boom.
  speaker.object().SetActive(false);
  EXPECT_FALSE(speaker.isPlaying());
  EXPECT_EQ(world.audio->voicesPlaying(), 1) << "another source's sound is not touched";
  speaker.Play();  // refused: it could only be stopped again by its own deactivation
  EXPECT_FALSE(speaker.isPlaying());
  EXPECT_EQ(world.log.count("is inactive: Play ignored"), 1u);

  speaker.object().SetActive(true);  // playOnActivate
  EXPECT_TRUE(speaker.isPlaying());
  EXPECT_EQ(speaker.time(), 0.0);

  world.scene->destroy(speaker.object());
  EXPECT_EQ(world.audio->voicesPlaying(), 1);
  // The other boom lasts 2 s, or 120 frames, so 200 frames see it out.
  world.run(200);
  EXPECT_EQ(world.audio->voicesPlaying(), 0);
}

TEST_P(AudioSourceTest, PauseHoldsThePlace) {
  AudioClip* track = world.makeClip("Track", 10, 2);
  AudioSource& music = world.makeSource();
  music.clip = track;
  music.Play();
  world.run(30);
  music.Pause();
  world.run(60);
  EXPECT_FALSE(music.isPlaying());
  EXPECT_TRUE(music.isPaused());
  // Only the 30 frames before the pause count, 0.5 s; the 60 paused ones add nothing, and 30 more
  // after UnPause reach 1.0 s.
  EXPECT_NEAR(music.time(), 0.5, 1e-3);
  music.UnPause();
  world.run(30);
  EXPECT_TRUE(music.isPlaying());
  EXPECT_NEAR(music.time(), 1.0, 1e-3);
}

// Past the voice limit a new one-shot takes the oldest one-shot's voice; the music is never taken.
TEST_P(AudioSourceTest, AFullMixStealsOldOneShotsNeverTheMusic) {
  AudioClip* track = world.makeClip("Track", 20, 2);
  AudioClip* shot = world.makeClip("Shot", 1);
  AudioSource& music = world.makeSource("Music");
  AudioSource& guns = world.makeSource("Guns");
  music.clip = track;
  music.loop = true;
  music.Play();
  // The music holds one voice, which leaves kVoices - 1 for shots, so the later shots must take
  // voices from earlier ones.
  for (int i = 0; i < AudioSystem::kVoices + 8; ++i) {
    guns.PlayOneShot(shot);
    // A frame between shots gives them different ages, so there is one oldest to take.
    world.run(1);
  }
  EXPECT_TRUE(music.isPlaying());
  EXPECT_EQ(world.audio->voicesPlaying(), AudioSystem::kVoices);
  // A shot that loses its voice stays in the record.
  EXPECT_EQ(world.audio->playCount("Shot"), AudioSystem::kVoices + 8);
}

TEST_P(AudioSourceTest, NullClipsAndAMissingSystemAreHarmless) {
  AudioSource& speaker = world.makeSource();
  speaker.Play();  // no clip
  speaker.PlayOneShot(nullptr);
  EXPECT_TRUE(world.audio->plays().empty());

  // Borrows the fixture's log, random and time; as a local it is destroyed before them.
  Scene bare(world.log, world.random, world.time);  // no AudioSystem provided
  auto* lonely = bare.create("Lonely").add<AudioSource>();
  bare.flush();
  lonely->clip = world.makeClip("Beep", 0.1);
  lonely->Play();
  // The second call shows that the warning is logged once, not per Play.
  lonely->Play();
  EXPECT_FALSE(lonely->isPlaying());
  EXPECT_EQ(world.log.count("has no AudioSystem"), 1u);
}

TEST_P(AudioSourceTest, TheSystemMayGoBeforeItsSources) {
  AudioSource& speaker = world.makeSource();
  speaker.clip = world.makeClip("Track", 10, 2);
  speaker.loop = true;
  speaker.Play();
  // Reverses the fixture's usual order, where the scene goes before the system, and does it while
  // a voice is playing. The source must then answer as stopped and accept Stop.
  world.audio.reset();
  EXPECT_FALSE(speaker.isPlaying());
  speaker.Stop();
  world.scene.reset();  // sources forget the system safely: nothing to touch after it is gone
}

// The lambda turns the parameter into a readable suffix, so a failure names the back end it
// happened on.
INSTANTIATE_TEST_SUITE_P(Backends, AudioSourceTest, ::testing::Values(Backend::Silent, Backend::Mixer),
                         [](const auto& info) { return info.param == Backend::Silent ? "Silent" : "Mixer"; });

}  // namespace
}  // namespace platform
