// From nothing to the interactive shop: a fresh engine, the whole game scene built from its tuning
// file, the first frames run (the save is read and the shop entered) and the first picture drawn,
// which rasterises every sprite the start screen shows. Budget: under 1 s. The argument is the
// screen height in pixels (a 9:16 screen), since rasterising costs by the pixel.
#include <benchmark/benchmark.h>

#include "game/scene/game_scene.h"
#include "platform/app/engine.h"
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

}  // namespace

BENCHMARK_MAIN();
