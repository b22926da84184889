// From nothing to the interactive shop: a fresh engine, the whole game scene built from its tuning
// file, the first frames run (the save is read and the shop entered) and the first picture drawn,
// which rasterises every sprite the start screen shows. Budget: under 1 s. The argument is the
// screen height in pixels (a 9:16 screen), since rasterising costs by the pixel.
#include <benchmark/benchmark.h>

#include <chrono>

#include "game/scene/game_scene.h"
#include "game/scene/loading_scene.h"
#include "platform/app/engine.h"
#include "platform/app/scene_loader.h"
#include "platform/render/render_system.h"

namespace {

void BM_StartToShop(benchmark::State& state) {
  const int height = static_cast<int>(state.range(0));
  for (auto _ : state) {
    platform::Engine engine(platform::EngineConfig{.width = height * 9 / 16, .height = height, .echoLog = false});
    if (!game::GameScene::build(engine)) {
      state.SkipWithError("the game scene did not build");
      return;
    }
    engine.runFrames(2);
    engine.renderer().render();
    benchmark::DoNotOptimize(engine.renderer().stats());
  }
}
BENCHMARK(BM_StartToShop)->Arg(960)->Arg(1920)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The same start as the desktop host makes it: the loading screen first, drawn every frame with
// sprites rasterised on two worker threads, and the game built behind it a few milliseconds a frame
// (as the host allows), frames taking the clock's time; until the shop's first picture. It includes
// the loading screen's half-second wait. Counter: seconds from the load's start to the game taking over.
void BM_StartToShopThroughLoadingScreen(benchmark::State& state) {
  const int height = static_cast<int>(state.range(0));
  double loadSeconds = 0;
  for (auto _ : state) {
    platform::Engine engine(platform::EngineConfig{.width = height * 9 / 16, .height = height, .echoLog = false});
    engine.scenes().add([](platform::Engine& e, platform::LoadPlan&) {
      game::LoadingScene::build(e, 1);
      game::GameScene::startMusic(e);
      return true;
    });
    engine.scenes().add([](platform::Engine& e, platform::LoadPlan& plan) {
      game::GameScene::load(e, plan);
      return true;
    });
    if (!engine.scenes().loadNow(0)) {
      state.SkipWithError("the loading screen did not build");
      return;
    }
    engine.renderer().rasteriseInBackground(2);
    engine.renderer().prepareSprites();
    engine.scenes().budgetSeconds = 0.006;
    engine.drawEachFrame = true;
    using Clock = std::chrono::steady_clock;
    Clock::time_point last = Clock::now(), loadStarted{};
    for (int frame = 0; engine.scenes().activeIndex() != 1 && frame < 100000; ++frame) {
      const Clock::time_point now = Clock::now();
      engine.frame(std::chrono::duration<float>(now - last).count());
      last = now;
      if (loadStarted == Clock::time_point{} && engine.scenes().lastLoad()) loadStarted = Clock::now();
    }
    if (engine.scenes().activeIndex() != 1) {
      state.SkipWithError("the game never took over");
      return;
    }
    loadSeconds += std::chrono::duration<double>(Clock::now() - loadStarted).count();
    engine.runFrames(2);
    benchmark::DoNotOptimize(engine.renderer().stats());
  }
  state.counters["loadSeconds"] = benchmark::Counter(loadSeconds / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_StartToShopThroughLoadingScreen)->Arg(960)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
