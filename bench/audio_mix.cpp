// What the game's sound costs: rendering each music loop (paid once, on its first play or preload)
// and a typical effect, and the per-frame voice update with a full mix.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/assets/resources.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/synth.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"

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
BENCHMARK(BM_UpdateFullMix);
BENCHMARK_MAIN();
