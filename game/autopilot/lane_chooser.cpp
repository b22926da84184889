#include "game/autopilot/lane_chooser.h"

#include <cstdlib>

namespace game {

namespace {

constexpr float kDeadlyCost = 1000;  // any safe lane beats any deadly one
constexpr float kLaneCost = 0.6f;    // each lane to cross costs a little: the near choice wins a tie
constexpr float kWanderReward = 1;
// Another lane must be this much better before a held one is given up.
constexpr float kSwitchMargin = 0.75f;

float cost(const LaneMap& map, int lane, int current, int wander) {
  const LaneState& s = map.lanes[static_cast<std::size_t>(lane)];
  float c =
      (s.deadly ? kDeadlyCost : 0) + s.danger - s.reward + kLaneCost * static_cast<float>(std::abs(lane - current));
  if (lane == wander) c -= kWanderReward;
  return c;
}

}  // namespace

bool pathClear(const LaneMap& map, int from, int to) {
  const int step = to > from ? 1 : -1;
  for (int i = from; i != to;) {
    i += step;
    if (map.lanes[static_cast<std::size_t>(i)].occupied) return false;
  }
  return true;
}

int chooseLane(const LaneMap& map, int current, const LaneChoice& held, int wander, const PilotSettings& settings) {
  const int n = static_cast<int>(map.count);
  if (n == 0) return -1;
  if (current < 0 || current >= n) current = 0;
  const bool heldValid = held.target >= 0 && held.target < n && pathClear(map, current, held.target);
  if (heldValid && !map.lanes[static_cast<std::size_t>(held.target)].deadly &&
      held.heldSeconds < settings.laneHoldSeconds)
    return held.target;

  int best = current;
  float bestCost = cost(map, current, current, wander);
  for (int lane = 0; lane < n; ++lane) {
    if (lane == current || !pathClear(map, current, lane)) continue;
    const float c = cost(map, lane, current, wander);
    if (c < bestCost) {
      best = lane;
      bestCost = c;
    }
  }
  if (heldValid && held.target != best && cost(map, held.target, current, wander) <= bestCost + kSwitchMargin)
    return held.target;
  return best;
}

}  // namespace game
