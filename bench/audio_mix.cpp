// What the game's sound costs: rendering each music loop (paid once, on its first play or preload)
// and a typical effect, making a song's stream (what the mixer gets instead of a whole loop) and
// reading it as the mixer's thread does, and the per-frame voice update with a full mix.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/assets/resources.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/synth.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "tests/support/allocation_counter.h"

namespace {

void renderSound(benchmark::State& state, const std::string& name) {
  platform::Log log;
  log.echoToStderr = false;
  platform::Resources resources("", log);
  auto text = resources.readFile("sounds/" + name + ".txt");
  auto sound = text ? platform::SynthSound::parse(*text, name, log) : std::nullopt;
  if (!sound) {
    state.SkipWithError(("cannot load " + name).c_str());
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(sound->render());
  state.counters["seconds_of_sound"] = sound->length();
}

std::optional<platform::SynthSound> loadSound(benchmark::State& state, const std::string& name) {
  platform::Log log;
  log.echoToStderr = false;
  platform::Resources resources("", log);
  auto text = resources.readFile("sounds/" + name + ".txt");
  auto sound = text ? platform::SynthSound::parse(*text, name, log) : std::nullopt;
  if (!sound) state.SkipWithError(("cannot load " + name).c_str());
  return sound;
}

// `peak_mb`: the most the making holds at once (notes, index, finished loop); `kept_mb`: what the
// stream holds once made. The loading screen makes the songs while it prepares everything else.
void makeStream(benchmark::State& state, const std::string& name) {
  auto sound = loadSound(state, name);
  if (!sound) return;
  const platform::AudioClip clip = sound->toClip(name);
  const long before = lanefire::testing::heapInUse();
  lanefire::testing::resetHeapPeak();
  auto kept = clip.stream();
  state.counters["peak_mb"] = static_cast<double>(lanefire::testing::heapPeak() - before) / 1e6;
  state.counters["kept_mb"] = static_cast<double>(lanefire::testing::heapInUse() - before) / 1e6;
  kept.reset();
  for (auto _ : state) benchmark::DoNotOptimize(clip.stream());
}

// One mixer callback's worth (1024 frames, 23 ms of sound) at a time through the whole loop:
// `times_real_time` is how many times faster than it plays the song is made.
void readStream(benchmark::State& state, const std::string& name) {
  auto sound = loadSound(state, name);
  if (!sound) return;
  const auto stream = sound->toClip(name).stream();
  std::vector<std::int16_t> block(2 * 1024);
  std::size_t frame = 0;
  for (auto _ : state) {
    stream->readInt16(frame, block.data(), 1024);
    frame = (frame + 1024) % sound->frames();
    benchmark::DoNotOptimize(block.data());
  }
  state.counters["times_real_time"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * 1024 / platform::AudioClip::kSampleRate, benchmark::Counter::kIsRate);
}

void BM_UpdateFullMix(benchmark::State& state) {
  platform::Log log;
  log.echoToStderr = false;
  platform::Random random;
  platform::Time time;
  platform::Resources resources("", log);
  platform::AudioSystem audio(log, resources, platform::AudioSystem::Backend::Silent);
  platform::Scene scene(log, random, time);
  scene.provide<platform::AudioSystem>(&audio);
  auto* source = scene.create("Speaker").add<platform::AudioSource>();
  scene.flush();
  platform::AudioClip* shot = audio.clip("GunShot");
  source->clip = audio.clip("BattleMusic");
  source->loop = true;
  source->Play();
  for (auto _ : state) {
    source->PlayOneShot(shot);
    audio.update(1.0f / 60);
  }
}

}  // namespace

BENCHMARK_CAPTURE(renderSound, MenuMusic, std::string("MenuMusic"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(renderSound, BattleMusic, std::string("BattleMusic"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(renderSound, BossBattleMusic, std::string("BossBattleMusic"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(renderSound, ExplosionBoss1, std::string("ExplosionBoss1"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(makeStream, BattleMusic, std::string("BattleMusic"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(makeStream, MenuMusic, std::string("MenuMusic"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(readStream, BattleMusic, std::string("BattleMusic"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(readStream, MenuMusic, std::string("MenuMusic"))->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UpdateFullMix);
BENCHMARK_MAIN();
