// A minute of headless play of the whole game scene: frames per second, and heap allocations per
// frame once the first second is over (the budget is zero: pools make everything up front).
#include <benchmark/benchmark.h>

#include <chrono>

#include "game/game.h"
#include "platform/app/engine.h"
#include "platform/ui/button.h"
#include "tests/support/allocation_counter.h"

static void BM_MinuteOfPlay(benchmark::State& state) {
  double framesPerSecond = 0, allocsPerFrame = 0;
  for (auto _ : state) {
    state.PauseTiming();
    platform::Engine engine(platform::EngineConfig{.seed = 9, .echoLog = false});
    game::GameSceneObjects o;
    game::GameScene::build(engine, nullptr, &o);
    engine.runFrames(3);
    o.playButton->get<platform::Button>()->click();
    engine.input().pointerDown(60, 700);  // hold a finger to the left
    engine.runSeconds(1);
    state.ResumeTiming();

    const long before = lanefire::testing::allocationCount();
    auto t0 = std::chrono::steady_clock::now();
    const int frames = 59 * 60;
    for (int i = 0; i < frames; ++i) {
      if (i % 600 == 300) engine.input().pointerMove(i % 1200 == 300 ? 480.0f : 60.0f, 700);  // sweep across
      engine.frame(engine.config().frameTime);
    }
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    allocsPerFrame = static_cast<double>(lanefire::testing::allocationCount() - before) / frames;
    framesPerSecond = frames / secs;
  }
  state.counters["frames_per_second"] = framesPerSecond;
  state.counters["times_real_time"] = framesPerSecond / 60.0;
  state.counters["allocations_per_frame"] = allocsPerFrame;
}
BENCHMARK(BM_MinuteOfPlay)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
