// One physics step plus one frame of trivial logic in a road as busy as the game gets (bench/busy_road.h).
// Budget: p99 under 1 ms on one core, and no heap allocation per step once play has started (counted
// by tests/support/allocation_counter).
#include "bench/busy_road.h"

namespace {

void BM_PhysicsStepBusyRoad(benchmark::State& state) {
  bench::BusyRoad road;
  bench::measureSteps(state, road);
  state.counters["p99_within_1ms"] = state.counters["p99_us"] < 1000 ? 1 : 0;
}

BENCHMARK(BM_PhysicsStepBusyRoad)->Iterations(20000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
