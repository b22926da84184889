#include "platform/audio/audio_system.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "audio_fixture.h"

namespace platform {
namespace {

using Backend = AudioSystem::Backend;
namespace fs = std::filesystem;

// An asset folder of its own, so a test can ship a broken definition.
struct TempAssets {
  TempAssets() {
    root = fs::temp_directory_path() / ("lanefire_audio_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(root / "sounds");
  }
  ~TempAssets() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  void write(const std::string& name, const std::string& text) const {
    std::ofstream(root / "sounds" / (name + ".txt")) << text;
  }
  fs::path root;
};

TEST(AudioClipLibrary, LoadsOnceAndRendersOnlyWhenPlayed) {
  TempAssets assets;
  assets.write("Blip", "effect\nlayer square\n  pitch a5\n  env 0.001 0.05 0 0.05\n");
  AudioWorld world(Backend::Silent, assets.root.string());
  AudioClip* blip = world.audio->clip("Blip");
  ASSERT_NE(blip, nullptr);
  EXPECT_EQ(world.audio->clip("Blip"), blip) << "cached";
  EXPECT_EQ(blip->name(), "Blip");
  EXPECT_NEAR(blip->length(), 0.101, 1e-3);
  EXPECT_EQ(blip->channels(), 1);
  world.makeSource().PlayOneShot(blip);
  EXPECT_FALSE(blip->prepared()) << "a silent game never pays for rendering";
  EXPECT_EQ(world.audio->playCount("Blip"), 1);
}

TEST(AudioClipLibrary, MissingAndBrokenClipsAreLoggedOnceAndGiveNull) {
  TempAssets assets;
  assets.write("Broken", "effect\nlayer sine\n  env 0.01 0.1 fast 0.1\n");
  AudioWorld world(Backend::Silent, assets.root.string());
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(world.audio->clip("NoSuchClip"), nullptr);
    EXPECT_EQ(world.audio->clip("Broken"), nullptr);
  }
  EXPECT_EQ(world.log.count("Missing sound clip 'NoSuchClip'"), 1u);
  EXPECT_EQ(world.log.count("sounds/Broken.txt:3: 'fast' is not a number"), 1u);
  EXPECT_EQ(world.log.lines().size(), 2u);
  world.makeSource().PlayOneShot(world.audio->clip("Broken"));
  EXPECT_TRUE(world.audio->plays().empty());
}

TEST(AudioClipLibrary, ShipsEveryClipTheGameUses) {
  AudioWorld world;
  for (const char* name :
       {"MenuMusic",      "BattleMusic",    "BossBattleMusic",  "ButtonClick",      "ButtonBuy",
        "Coin",           "Result",         "EnemyShot",        "PoliceShot",       "PlayerHit",
        "PlayerDeath",    "CollectReward",  "ExplosionNormal1", "ExplosionNormal2", "ExplosionNormal3",
        "ExplosionBoss1", "ExplosionBoss2", "CarDrop1",         "CarDrop2",         "Rocket",
        "GunShot",        "MagnetPickup",   "NitroPickup",      "LaserPickup",      "RocketPickup",
        "HealthPickup",   "RevivePickup",   "RapidShotPickup",  "Pickup",           "BossWarning",
        "LevelUp"}) {
    AudioClip* c = world.audio->clip(name);
    ASSERT_NE(c, nullptr) << name;
    EXPECT_EQ(c->channels(), std::string(name).ends_with("Music") ? 2 : 1) << name;
  }
  EXPECT_TRUE(world.log.lines().empty()) << world.log.lines().front();
}

// The mixer gets its samples through a WAV image: a 16-bit clip must survive it bit for bit.
TEST(AudioClipWav, SixteenBitClipsSurviveTheWavImageExactly) {
  const std::vector<std::int16_t> pcm{0, 1000, -1000, 32767, -32768, 5};
  AudioClip clip = AudioClip::fromInt16("Steps", 2, pcm);
  EXPECT_EQ(clip.frames(), 3u);
  std::vector<std::uint8_t> wav = clip.toWav();
  ASSERT_EQ(wav.size(), 44u + 2 * pcm.size());
  EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
  EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
  EXPECT_EQ(wav[22], 2);                                     // channels
  EXPECT_EQ(wav[24] | wav[25] << 8 | wav[26] << 16, 44100);  // sample rate
  for (std::size_t i = 0; i < pcm.size(); ++i)
    EXPECT_EQ(static_cast<std::int16_t>(wav[44 + 2 * i] | wav[45 + 2 * i] << 8), pcm[i]) << i;
  // Out-of-range and broken samples are clamped and silenced rather than wrapped.
  AudioClip hot("Hot", 1, {1.5f, -2.0f, std::nanf("")});
  std::vector<std::uint8_t> h = hot.toWav();
  EXPECT_EQ(static_cast<std::int16_t>(h[44] | h[45] << 8), 32767);
  EXPECT_EQ(static_cast<std::int16_t>(h[46] | h[47] << 8), -32768);
  EXPECT_EQ(static_cast<std::int16_t>(h[48] | h[49] << 8), 0);
}

// With no usable driver the mixer back end must still come up: on SDL's dummy driver, or silent.
TEST(AudioBackend, NoSoundDeviceFallsBackWithoutFailing) {
  const char* was = std::getenv("SDL_AUDIODRIVER");
  std::string saved = was ? was : "";
  ::setenv("SDL_AUDIODRIVER", "nosuchdriver", 1);
  {
    AudioWorld world(Backend::Mixer);
    EXPECT_EQ(world.audio->backendName(), "mixer:dummy");
    EXPECT_EQ(world.audio->backend(), Backend::Mixer);
    EXPECT_EQ(world.log.count("Audio: no sound device"), 1u);
    AudioSource& speaker = world.makeSource();
    speaker.PlayOneShot(world.makeClip("Beep", 0.1));
    EXPECT_EQ(world.audio->playCount("Beep"), 1);
  }
  if (was)
    ::setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  else
    ::unsetenv("SDL_AUDIODRIVER");
}

TEST(AudioBackend, SilentOpensNothingAndOneDeviceServesOneSystem) {
  AudioWorld silent(Backend::Silent);
  EXPECT_EQ(silent.audio->backendName(), "silent");
  AudioWorld first(Backend::Mixer);
  EXPECT_EQ(first.audio->backend(), Backend::Mixer);
  AudioWorld second(Backend::Mixer);
  EXPECT_EQ(second.audio->backend(), Backend::Silent);
  EXPECT_TRUE(second.log.contains("already in use"));
}

}  // namespace
}  // namespace platform
