/*
 * Checks what lies around the sources: finding clips by name, turning them into WAV images,
 * choosing a back end, and the samples that reach the device. The library tests use the silent
 * back end, some with definitions written to a temporary folder. The streaming test hooks
 * SDL_mixer's post-mix step, collects its output from the audio thread and compares it with the
 * clip's own samples. The driver variable and the post-mix hook belong to the whole process, so
 * the tests that change them put them back.
 */
#include "platform/audio/audio_system.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>

#include "audio_fixture.h"

namespace platform {
namespace {

using Backend = AudioSystem::Backend;
namespace fs = std::filesystem;

// An asset folder of its own, so a test can ship a broken definition.
struct TempAssets {
  // Must be built inside a running test, since current_test_info() is null outside one. The
  // process id keeps parallel runs apart and the test name keeps the tests of one run apart.
  TempAssets() {
    root = fs::temp_directory_path() / ("lanefire_audio_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(root / "sounds");
  }
  ~TempAssets() {
    // The error_code overload reports failure without throwing, which matters in a destructor.
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  void write(const std::string& name, const std::string& text) const {
    // The temporary stream closes at the end of the statement, so the text is in the file before a
    // world reads it.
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
  // The env times add up to the length: 0.001 + 0.05 + 0.05 = 0.101 s. The third env value adds no
  // time.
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
  // Repeated lookups show that a failure is remembered: six calls leave two log lines, one per
  // name.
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
    // The name decides the expectation: names ending in "Music" must be stereo, the others mono.
    EXPECT_EQ(c->channels(), std::string(name).ends_with("Music") ? 2 : 1) << name;
  }
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(world.log.lines().empty()) << world.log.lines().front();
}

// The mixer gets its samples through a WAV image: a 16-bit clip must survive it bit for bit.
TEST(AudioClipWav, SixteenBitClipsSurviveTheWavImageExactly) {
  // Both ends of the 16-bit range are included. Six samples over two channels make three frames.
  const std::vector<std::int16_t> pcm{0, 1000, -1000, 32767, -32768, 5};
  AudioClip clip = AudioClip::fromInt16("Steps", 2, pcm);
  EXPECT_EQ(clip.frames(), 3u);
  std::vector<std::uint8_t> wav = clip.toWav();
  // A 44-byte header and two bytes per sample: 44 + 12 = 56.
  ASSERT_EQ(wav.size(), 44u + 2 * pcm.size());
  EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
  EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
  EXPECT_EQ(wav[22], 2);                                     // channels
  // The rate is stored low byte first: 68 + 172 * 256 = 44100.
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
  // Copied because setenv may invalidate the pointer from getenv. Afterwards the pointer serves
  // only to tell a variable that was set from one that was not.
  std::string saved = was ? was : "";
  ::setenv("SDL_AUDIODRIVER", "nosuchdriver", 1);
  {
    // The inner scope destroys this world before the driver variable is restored.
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

// What the device is handed, from SDL_mixer's last step.
struct DeviceTap {
  // Runs on SDL's audio thread while the test polls, so both sides take the mutex. The byte count
  // is halved because samples are 16 bits wide.
  static void take(void* self, Uint8* stream, int bytes) {
    auto& tap = *static_cast<DeviceTap*>(self);
    std::lock_guard lock(tap.mutex);
    const auto* s = reinterpret_cast<const std::int16_t*>(stream);
    tap.samples.insert(tap.samples.end(), s, s + bytes / 2);
  }
  std::size_t size() {
    std::lock_guard lock(mutex);
    return samples.size();
  }
  // Waits (the dummy driver mixes in real time) until `count` samples after the first sound came.
  bool waitForSound(std::size_t count) {
    // Gives up after 400 waits of 10 ms, about 4 s.
    for (int tries = 0; tries < 400; ++tries) {
      {
        // Released before the delay below, so the callback can add samples while this thread
        // sleeps.
        std::lock_guard lock(mutex);
        auto first = std::find_if(samples.begin(), samples.end(), [](std::int16_t v) { return v != 0; });
        if (first != samples.end() && samples.end() - first >= static_cast<std::ptrdiff_t>(count)) {
          // Drops the silence mixed before playback began, so index 0 is the first non-zero
          // sample. Comparing by index therefore needs a clip that starts with a non-zero sample.
          samples.erase(samples.begin(), first);
          return true;
        }
      }
      SDL_Delay(10);
    }
    return false;
  }
  std::mutex mutex;
  std::vector<std::int16_t> samples;
};

// Takes the expected samples from the WAV image, past its 44-byte header, so they have been
// through the clip's own 16-bit conversion. The plain copy relies on a little-endian machine, as
// WAV data is.
std::vector<std::int16_t> pcmOf(const AudioClip& clip) {
  const std::vector<std::uint8_t> wav = clip.toWav();
  std::vector<std::int16_t> pcm((wav.size() - 44) / 2);
  std::memcpy(pcm.data(), wav.data() + 44, pcm.size() * 2);
  return pcm;
}

// A looping song goes to the mixer as a stream, not as a whole converted copy: the device gets the
// song's own samples from its first frame, round the loop's seam and on; and a plain clip played on
// that channel afterwards sounds as itself, not as the song.
TEST(AudioStreaming, TheDeviceGetsALoopingSongSampleForSample) {
  TempAssets assets;
  // One bar of four beats at tempo 300 lasts 0.8 s: 35280 stereo frames, or 70560 samples.
  assets.write("Tune",
               "music\ntempo 300\nbars 1\ninstrument lead saw\n  env 0.005 0.05 0.6 0.3\n"
               "  echo 0.5 0.5 2\npattern p\n  a3 c4 e4 a4 . c5 . e4 a3 - - . c4 . e4 .\nvoice lead p\n");
  AudioWorld world(Backend::Mixer, assets.root.string());
  ASSERT_EQ(world.audio->backend(), Backend::Mixer);
  AudioClip* tune = world.audio->clip("Tune");
  ASSERT_NE(tune, nullptr);
  const std::vector<std::int16_t> want = pcmOf(*tune);
  // The expected samples are already copied, so the clip can drop its own before conversion.
  tune->releaseSamples();

  // The result carries either a stream or a chunk. It is moved into adoptConverted, so it must be
  // inspected first.
  AudioSystem::Converted converted = world.audio->convertForMixer(*tune);
  ASSERT_NE(converted.stream, nullptr) << "the dummy device plays 16-bit stereo at 44100 Hz";
  EXPECT_EQ(converted.chunk, nullptr);
  world.audio->adoptConverted(*tune, std::move(converted));
  EXPECT_FALSE(tune->prepared()) << "no samples are kept for a streamed song";

  DeviceTap tap;
  Mix_SetPostMix(&DeviceTap::take, &tap);
  AudioSource& speaker = world.makeSource();
  speaker.clip = tune;
  speaker.loop = true;
  speaker.Play();
  world.run(1);
  // Two full loops and 4000 samples more, 145120 in all, are about 1.65 s of real time, within the
  // wait's limit.
  const bool heard = tap.waitForSound(want.size() * 2 + 4000);
  speaker.Stop();
  // The hook comes off before any assertion can return, since it points at a local. With it off,
  // the samples can be read without the lock.
  Mix_SetPostMix(nullptr, nullptr);
  ASSERT_TRUE(heard);
  for (std::size_t i = 0; i < want.size() * 2 + 4000; ++i)
    ASSERT_EQ(tap.samples[i], want[i % want.size()]) << "sample " << i << " of a loop of " << want.size();

  // The same channel again, with a plain clip of one steady level.
  AudioClip* hum = world.audio->addClip(AudioClip("Hum", 2, std::vector<float>(2 * 4410, 0.25f)));
  tap.samples.clear();
  Mix_SetPostMix(&DeviceTap::take, &tap);
  speaker.clip = hum;
  speaker.loop = false;
  speaker.Play();
  world.run(1);
  // 2000 samples are 1000 frames, well inside the clip's 4410.
  const bool hummed = tap.waitForSound(2000);
  Mix_SetPostMix(nullptr, nullptr);
  ASSERT_TRUE(hummed);
  // 0.25 * 32768 = 8192 on both channels.
  for (std::size_t i = 0; i < 2000; ++i) ASSERT_EQ(tap.samples[i], 8192) << i;
}

TEST(AudioBackend, SilentOpensNothingAndOneDeviceServesOneSystem) {
  AudioWorld silent(Backend::Silent);
  EXPECT_EQ(silent.audio->backendName(), "silent");
  AudioWorld first(Backend::Mixer);
  EXPECT_EQ(first.audio->backend(), Backend::Mixer);
  // The first mixer world is still alive here and holds the device, so this one comes up silent.
  // The silent world made earlier claimed nothing. Each world has its own log, so the message is
  // looked for in this one's.
  AudioWorld second(Backend::Mixer);
  EXPECT_EQ(second.audio->backend(), Backend::Silent);
  EXPECT_TRUE(second.log.contains("already in use"));
}

}  // namespace
}  // namespace platform
