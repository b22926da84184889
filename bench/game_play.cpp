// A minute of headless play of the whole game scene: time per frame, and heap allocations per frame
// once the first second is over (the budget is zero: pools make everything up front).
//
// The argument multiplies every pool's size. Pooled objects wait inactive until play needs them, so
// a frame should cost about the same with pools 8 times larger: what is idle must be free.
//   bench_game_play --benchmark_repetitions=5
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "game/game.h"
#include "platform/app/engine.h"
#include "platform/ui/button.h"
#include "tests/support/allocation_counter.h"

namespace {

// The shipped tuning with every pool `k` times its size (every pool is sized there).
game::Tuning tuningWithPoolsTimes(int k) {
  platform::Engine probe(platform::EngineConfig{.echoLog = false});
  game::Tuning tuning;
  std::string error;
  if (!game::GameScene::loadTuning(probe, tuning, error)) {
    std::fprintf(stderr, "bench_game_play: %s\n", error.c_str());
    std::exit(1);
  }
  for (auto& [tag, size] : tuning.pools) size *= k;
  return tuning;
}

std::size_t componentCount(const platform::Scene& scene) {
  std::size_t n = 0;
  scene.forEachObject([&](const platform::SceneObject& o) { n += o.components().size(); });
  return n;
}

void BM_MinuteOfPlay(benchmark::State& state) {
  const int k = static_cast<int>(state.range(0));
  const game::Tuning tuning = tuningWithPoolsTimes(k);
  const int frames = 59 * 60;
  double secondsPerFrame = 0, allocsPerFrame = 0, components = 0, traffic = 0;
  for (auto _ : state) {
    platform::Engine engine(platform::EngineConfig{.seed = 9, .echoLog = false});
    game::GameSceneObjects o;
    std::string error;
    if (!game::GameScene::build(engine, tuning, &error, &o)) {
      state.SkipWithError(error.c_str());
      return;
    }
    // A fresh store starts the first-run tutorial, a guided and nearly empty road: the minute is
    // ordinary play, and the car stays alive through it so that every frame is one of play.
    game::OnboardingController::instance->Onboarded = 1;
    engine.runFrames(3);
    o.playButton->get<platform::Button>()->click();
    game::HealthController::instance->godMode = true;
    engine.input().pointerDown(60, 700);  // hold a finger to the left
    engine.runSeconds(1);
    components = static_cast<double>(componentCount(engine.scene()));

    const long before = lanefire::testing::allocationCount();
    double secs = 0;
    traffic = 0;
    for (int i = 0; i < frames; ++i) {
      if (i % 600 == 300) engine.input().pointerMove(i % 1200 == 300 ? 480.0f : 60.0f, 700);  // sweep across
      const auto t0 = std::chrono::steady_clock::now();
      engine.frame(engine.config().frameTime);
      secs += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      traffic += bench::liveTraffic();  // counted outside the timed frame
    }
    traffic /= frames;
    allocsPerFrame = static_cast<double>(lanefire::testing::allocationCount() - before) / frames;
    secondsPerFrame = secs / frames;
    state.SetIterationTime(secs);  // the timed part is the play, not building or tearing down the scene
  }
  state.counters["us_per_frame"] = secondsPerFrame * 1e6;
  state.counters["times_real_time"] = (1.0 / 60.0) / secondsPerFrame;
  state.counters["allocations_per_frame"] = allocsPerFrame;
  state.counters["components"] = components;
  state.counters["live_traffic"] = traffic;
  // An empty road costs next to nothing: a figure from one would look like a triumph.
  if (traffic < 1) state.SkipWithError("the road never filled with traffic");
}

double minOf(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }
double maxOf(const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); }

}  // namespace

BENCHMARK(BM_MinuteOfPlay)
    ->ArgName("pools_times")
    ->Arg(1)
    ->Arg(8)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseManualTime()
    ->ComputeStatistics("min", minOf)
    ->ComputeStatistics("max", maxOf);

BENCHMARK_MAIN();
