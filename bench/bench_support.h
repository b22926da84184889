// What the benchmarks of play in the whole game scene share: the count of a pool's active objects,
// a run started from the shop, and the meter that times play frame by frame.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <vector>

#include "game/flow/health_controller.h"
#include "game/progress/onboarding_controller.h"
#include "game/road/object_pooler.h"
#include "game/scene/game_scene.h"
#include "game/traffic/spawn_cars.h"
#include "game/traffic/traffic_car_health.h"
#include "platform/app/engine.h"
#include "platform/ui/button.h"
#include "tests/support/allocation_counter.h"

namespace bench {

// Active objects of a pool of the game scene.
inline int activeOf(const char* tag) {
  int n = 0;
  for (const platform::SceneObject* o : *game::ObjectPooler::instance->queue(tag)) n += o->activeSelf() ? 1 : 0;
  return n;
}

// Traffic on the road now: the spawner's active vehicles that can be shot.
inline int liveTraffic() {
  const game::SpawnCars* spawner = game::SpawnCars::instance;
  int n = 0;
  for (int i = 0; i < spawner->transform().childCount(); ++i) {
    const platform::SceneObject& o = spawner->transform().GetChild(i)->object();
    if (o.activeSelf() && o.get<game::TrafficCarHealth>()) ++n;
  }
  return n;
}

// Builds the whole game scene on `engine`, lets it settle in the shop, runs `inShop` there (the
// upgrades and level the run starts with), presses play and makes the car unable to die.
template <class InShop>
game::GameSceneObjects startRun(platform::Engine& engine, InShop inShop) {
  game::GameSceneObjects o;
  game::GameScene::build(engine, nullptr, &o);
  // A fresh store starts the first-run tutorial, whose boss and bullets are not the roster's: the
  // benchmarks measure ordinary play.
  game::OnboardingController::instance->Onboarded = 1;
  engine.runFrames(3);
  inShop();
  o.playButton->get<platform::Button>()->click();
  engine.runFrames(2);
  game::HealthController::instance->godMode = true;
  return o;
}

// Plays frames one at a time and keeps what each cost: wall time, heap allocations and physics
// steps; then reports them as the benchmark's counters.
class FrameMeter {
 public:
  explicit FrameMeter(const benchmark::State& state) {
    micros_.reserve(static_cast<std::size_t>(state.max_iterations));
  }

  void frame(platform::Engine& engine) {
    const long before = lanefire::testing::allocationCount();
    const long long stepsBefore = engine.time().stepCount;
    const auto t0 = std::chrono::steady_clock::now();
    engine.frame(engine.config().frameTime);
    const auto t1 = std::chrono::steady_clock::now();
    allocations_ += lanefire::testing::allocationCount() - before;
    steps_ += engine.time().stepCount - stepsBefore;
    micros_.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
  }

  double frames() const { return static_cast<double>(micros_.size()); }

  // The frame's mean, median, 99th percentile and worst time, the mean time of a physics step, and
  // allocations and steps per frame.
  void report(benchmark::State& state) {
    if (micros_.empty()) return;
    const double n = frames();
    double sum = 0;
    for (double m : micros_) sum += m;
    std::sort(micros_.begin(), micros_.end());
    auto at = [&](double q) { return micros_[std::min(micros_.size() - 1, static_cast<std::size_t>(q * n))]; };
    state.counters["frame_mean_us"] = sum / n;
    state.counters["frame_p50_us"] = at(0.50);
    state.counters["frame_p99_us"] = at(0.99);
    state.counters["frame_max_us"] = micros_.back();
    state.counters["step_mean_us"] = steps_ > 0 ? sum / static_cast<double>(steps_) : 0;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations_) / n;
    state.counters["steps_per_frame"] = static_cast<double>(steps_) / n;
  }

 private:
  std::vector<double> micros_;
  long allocations_ = 0;
  long long steps_ = 0;
};

}  // namespace bench
