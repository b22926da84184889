// How the physics step grows with the world: the busy road of bench_physics_step laid k = 1, 2, 4, 8
// times, in three layouts. Stacked along y and side by side along x keep the density of one road, so a
// step should cost about k times one road's; all in one road makes it k times denser, so the contacts
// grow faster than k and the step should follow the contacts (p50_us_per_contact about flat).
// Budget: the one road (k = 1) steps with p99 under 0.5 ms, and no heap allocation per step.
#include "bench/busy_road.h"

namespace {

enum Layout { kStackedY, kSideBySideX, kOneRoad };

platform::Vec2 originOf(Layout layout, int i) {
  const float f = static_cast<float>(i);
  switch (layout) {
    case kStackedY:  // a road with its pieces spans about 105 units of y
      return {0, 110 * f};
    case kSideBySideX:  // and about 8 of x
      return {10 * f, 0};
    case kOneRoad:  // a small shift, so the copies do not lie exactly on one another
      break;
  }
  return {0, 0.37f * f};
}

void BM_PhysicsScale(benchmark::State& state, Layout layout) {
  const int k = static_cast<int>(state.range(0));
  bench::BusyRoad road(k, [&](int i) { return originOf(layout, i); });
  bench::measureSteps(state, road, 300);
  state.counters["roads"] = k;
  state.counters["p50_us_per_contact"] = state.counters["p50_us"] / std::max(1.0, double(state.counters["contacts"]));
  if (k == 1) state.counters["p99_within_500us"] = state.counters["p99_us"] < 500 ? 1 : 0;
}

// A fixed count per case keeps a slow case (the old one road at k = 8 took 40 ms a step) within reach.
#define LAYOUT(name, layout)                       \
  BENCHMARK_CAPTURE(BM_PhysicsScale, name, layout) \
      ->ArgName("k")                               \
      ->RangeMultiplier(2)                         \
      ->Range(1, 8)                                \
      ->Iterations(2000)                           \
      ->Unit(benchmark::kMicrosecond)
LAYOUT(stacked_y, kStackedY);
LAYOUT(side_by_side_x, kSideBySideX);
LAYOUT(one_road, kOneRoad);

}  // namespace

BENCHMARK_MAIN();
