// The busiest boss fight, in the whole game scene: the armoured carrier of level 18 with its three
// double guns sweeping, its side guns and three mine drop points, made to fire as fast as its bullet
// pool allows and never to die, against the car's main and side guns at level 10 and its rockets.
// Reports the cost of a frame (physics steps and the frame's logic, no drawing) and of a physics
// step, heap allocations per frame, and what was in the air.
//
//   build/release/bench/bench_boss_fight
#include <benchmark/benchmark.h>

#include "bench/bench_support.h"
#include "game/game.h"

namespace {

using bench::activeOf;
using platform::SceneObject;

void BM_BusiestBossFight(benchmark::State& state) {
  platform::Engine engine(platform::EngineConfig{.seed = 5, .echoLog = false});
  bench::startRun(engine, [] {
    game::ShopController& shop = *game::ShopController::instance;
    shop.gun = shop.doubleGun = 10;
    shop.rocket = 10;
    shop.SetDoubleGun();
    game::ScoreController::instance->level = 18;
  });
  game::ScoreController& score = *game::ScoreController::instance;
  score.distance = score.saveDistance + game::EnemySpawner::instance->getDistanceToNextBoss();
  engine.runFrames(3);
  SceneObject* boss = game::EnemySpawner::instance->actualBoss;
  if (!boss) {
    state.SkipWithError("no boss came");
    return;
  }
  auto* e = boss->get<game::EnemyController>();
  // Every gun, pattern after pattern with hardly a pause; mines from every point.
  e->ShootPatternInterval = 0.2f;
  e->PatternBulletInterval = 0.05f;
  e->BulletsInPattern = 8;
  e->MinePatternInterval = 0.8f;
  e->MineInPatternInterval = 0.2f;
  e->MinesInPattern = 4;
  for (int i = 0; i < boss->transform.childCount(); ++i)
    if (auto* side = boss->transform.GetChild(i)->object().get<game::ShotEnemySide>()) side->spawnTime = 0.5f;
  engine.input().pointerDown(270, 800);
  auto keepFighting = [&] {
    e->health = 1000000;  // it never dies
    game::PowerUpController::instance->rockets = 5;
  };
  for (int i = 0; i < 600; ++i) {  // down to its row and the pools filled
    keepFighting();
    engine.frame(engine.config().frameTime);
  }

  bench::FrameMeter meter(state);
  double bossBullets = 0, sideBullets = 0, mines = 0, playerBullets = 0;
  int frame = 0;
  for (auto _ : state) {
    keepFighting();
    if (frame % 180 == 0) engine.input().pointerMove(frame % 360 == 0 ? 420.0f : 120.0f, 800);
    ++frame;
    meter.frame(engine);
    bossBullets += activeOf("EnemyShot1");
    sideBullets += activeOf("EnemyShot4");
    mines += activeOf("Mine");
    playerBullets += activeOf("bullet1") + activeOf("bulletSide");
  }
  meter.report(state);
  const double n = meter.frames();
  state.counters["boss_bullets"] = bossBullets / n;
  state.counters["side_bullets"] = sideBullets / n;
  state.counters["mines"] = mines / n;
  state.counters["player_bullets"] = playerBullets / n;
}
// Twenty seconds of the fight at 60 frames a second.
BENCHMARK(BM_BusiestBossFight)->Unit(benchmark::kMicrosecond)->Iterations(1200);

}  // namespace

BENCHMARK_MAIN();
