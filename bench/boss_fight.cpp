// The busiest boss fight, in the whole game scene: the armoured carrier of level 18 with its three
// double guns sweeping, its side guns and three mine drop points, made to fire as fast as its bullet
// pool allows and never to die, against the car's main and side guns at level 10 and its rockets.
// Reports the cost of a frame (physics steps and the frame's logic, no drawing) and of a physics
// step, heap allocations per frame, and what was in the air.
//
//   build/release/bench/bench_boss_fight
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "game/game.h"
#include "platform/app/engine.h"
#include "platform/ui/button.h"
#include "tests/support/allocation_counter.h"

namespace {

using platform::SceneObject;

int activeOf(const char* tag) {
  int n = 0;
  for (const SceneObject* o : *game::ObjectPooler::instance->queue(tag)) n += o->activeSelf() ? 1 : 0;
  return n;
}

void BM_BusiestBossFight(benchmark::State& state) {
  platform::Engine engine(platform::EngineConfig{.seed = 5, .echoLog = false});
  game::GameSceneObjects o;
  game::GameScene::build(engine, nullptr, &o);
  engine.runFrames(3);
  game::ShopController& shop = *game::ShopController::instance;
  shop.gun = shop.doubleGun = 10;
  shop.rocket = 10;
  shop.SetDoubleGun();
  game::ScoreController& score = *game::ScoreController::instance;
  score.level = 18;
  o.playButton->get<platform::Button>()->click();
  engine.runFrames(2);
  game::HealthController::instance->godMode = true;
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

  std::vector<double> micros;
  micros.reserve(static_cast<std::size_t>(state.max_iterations));
  long allocations = 0;
  long steps = 0;
  double bossBullets = 0, sideBullets = 0, mines = 0, playerBullets = 0;
  int frame = 0;
  for (auto _ : state) {
    keepFighting();
    if (frame % 180 == 0) engine.input().pointerMove(frame % 360 == 0 ? 420.0f : 120.0f, 800);
    ++frame;
    const long before = lanefire::testing::allocationCount();
    const long long stepsBefore = engine.time().stepCount;
    const auto t0 = std::chrono::steady_clock::now();
    engine.frame(engine.config().frameTime);
    const auto t1 = std::chrono::steady_clock::now();
    allocations += lanefire::testing::allocationCount() - before;
    steps += engine.time().stepCount - stepsBefore;
    micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    bossBullets += activeOf("EnemyShot1");
    sideBullets += activeOf("EnemyShot4");
    mines += activeOf("Mine");
    playerBullets += activeOf("bullet1") + activeOf("bulletSide");
  }
  const double n = static_cast<double>(micros.size());
  double sum = 0;
  for (double m : micros) sum += m;
  std::sort(micros.begin(), micros.end());
  auto at = [&](double q) { return micros[std::min(micros.size() - 1, static_cast<std::size_t>(q * n))]; };
  state.counters["frame_mean_us"] = sum / n;
  state.counters["frame_p99_us"] = at(0.99);
  state.counters["step_mean_us"] = steps > 0 ? sum / static_cast<double>(steps) : 0;
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / n;
  state.counters["boss_bullets"] = bossBullets / n;
  state.counters["side_bullets"] = sideBullets / n;
  state.counters["mines"] = mines / n;
  state.counters["player_bullets"] = playerBullets / n;
}
// Twenty seconds of the fight at 60 frames a second.
BENCHMARK(BM_BusiestBossFight)->Unit(benchmark::kMicrosecond)->Iterations(1200);

}  // namespace

BENCHMARK_MAIN();
