// What saving the whole game costs: SaveController::SaveGame() in the built game scene (every key
// of the saved game set in the store's memory), and the same followed by the frame's commit to a
// real file, as after a run or a purchase when every key has changed.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/temp_save.h"
#include "game/game.h"
#include "game/scene/game_scene.h"
#include "platform/app/engine.h"
#include "platform/store/settings_store.h"

namespace {

void BM_SaveGame(benchmark::State& state) {
  const bool commit = state.range(0) != 0;
  bench::TempSave temp;
  platform::Engine engine(platform::EngineConfig{.storePath = commit ? temp.path() : ":memory:", .echoLog = false});
  if (!game::GameScene::build(engine)) {
    state.SkipWithError("the scene did not build");
    return;
  }
  engine.runFrames(3);
  game::SaveController* save = game::SaveController::instance;
  game::ScoreController* score = game::ScoreController::instance;
  int generation = 0;
  for (auto _ : state) {
    // Every figure moves, so every key is really written.
    ++generation;
    game::MoneyController::instance->money = generation;
    score->OverallKilledCars = generation;
    score->OverallDistance = static_cast<float>(generation) * 0.5f;
    score->policeCars = score->boosters = score->heals = score->nitros = generation;
    game::ShopController* shop = game::ShopController::instance;
    shop->shield = shop->gun = shop->doubleGun = generation % 11;
    shop->magnet = shop->nitro = shop->laser = shop->rocket = shop->heal = shop->rapidshot = generation % 11;
    for (platform::SceneObject* car : game::CarChangeController::instance->cars) {
      auto* stats = car->get<game::CarStats>();
      stats->shield = stats->gun = stats->doubleGun = (generation + 3) % 11;
    }
    save->SaveGame();
    if (commit) engine.store().commit();
  }
  if (engine.store().persistent() != commit) state.SkipWithError("the store is not what was asked for");
}
BENCHMARK(BM_SaveGame)->Arg(0)->Arg(1)->ArgName("commit")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
