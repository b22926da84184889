// The busiest traffic the game makes, in the whole game scene: the spawner at its highest pressure
// (past 200 kills, far down the road and past a far checkpoint, the largest draw) sends a vehicle
// nearly every third step, so the lanes stay as full as the pools allow; trucks, police, specials
// and health cars all come; the car fires its main gun and side guns at level 10, and rockets. Reports
// the cost of a frame (one physics step and the frame's logic, no drawing), heap allocations per
// frame, and how much traffic was on the road.
//
//   build/release/bench/bench_traffic
#include <benchmark/benchmark.h>

#include <algorithm>

#include "bench/bench_support.h"
#include "game/game.h"

namespace {

using bench::activeOf;
using bench::liveTraffic;

void BM_BusiestTraffic(benchmark::State& state) {
  platform::Engine engine(platform::EngineConfig{.seed = 11, .echoLog = false});
  bench::startRun(engine, [] {  // the run goes on whatever rams the car
    game::ShopController& shop = *game::ShopController::instance;
    shop.gun = shop.doubleGun = 10;
    shop.heal = shop.magnet = shop.nitro = shop.laser = shop.rocket = shop.rapidshot = 10;
    shop.SetDoubleGun();
  });
  game::SpawnCars& spawner = *game::SpawnCars::instance;
  spawner.spawnRate = spawner.maxSpawnRate = 170;
  game::ScoreController& score = *game::ScoreController::instance;
  score.level = 3;
  score.saveDistance = 300;
  auto keepBusy = [&] {
    // Kills and distance stay where the pressure is highest; rockets never run out.
    score.KilledCars = std::max(score.KilledCars, 250);
    score.distance = std::max(score.distance, 60.0f);
    game::PowerUpController::instance->rockets = 5;
  };
  engine.input().pointerDown(60, 700);
  for (int i = 0; i < 300; ++i) {  // five seconds to fill the lanes and cycle the pools
    keepBusy();
    engine.frame(engine.config().frameTime);
  }

  bench::FrameMeter meter(state);
  double traffic = 0, bullets = 0, sideBullets = 0, rockets = 0;
  int frame = 0;
  for (auto _ : state) {
    keepBusy();
    if (frame % 240 == 0) engine.input().pointerMove(frame % 480 == 0 ? 480.0f : 60.0f, 700);  // sweep across
    ++frame;
    meter.frame(engine);
    traffic += liveTraffic();
    bullets += activeOf("bullet1");
    sideBullets += activeOf("bulletSide");
    rockets += activeOf("PlayerRocket");
  }
  meter.report(state);
  const double n = meter.frames();
  state.counters["live_traffic"] = traffic / n;
  state.counters["main_bullets"] = bullets / n;
  state.counters["side_bullets"] = sideBullets / n;
  state.counters["rockets"] = rockets / n;
  state.counters["kills"] = game::ScoreController::instance->OverallKilledCars;
  // An empty road costs next to nothing: a figure from one would look like a triumph.
  if (traffic / n < 5) state.SkipWithError("the road never filled with traffic");
}
// Twenty seconds of play at 60 frames a second.
BENCHMARK(BM_BusiestTraffic)->Unit(benchmark::kMicrosecond)->Iterations(1200);

}  // namespace

BENCHMARK_MAIN();
