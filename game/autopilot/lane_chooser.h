// Which lane to drive to next, from the lane map: the safest lane the car can reach without
// crossing an occupied lane, weighed against what each lane offers and how far away it is. A lane
// once chosen is kept for a moment while it stays safe, so the car does not twitch between two
// nearly equal lanes.
#pragma once

#include "game/autopilot/lane_danger.h"

namespace game {

struct LaneChoice {
  int target = -1;        // the lane being driven to; -1 before the first choice
  float heldSeconds = 0;  // how long it has been the target
};

// The lane to aim for now. `current` is the lane the car is in; `wander` a lane picked at random
// that earns a little reward, so an empty road is still driven across.
int chooseLane(const LaneMap& map, int current, const LaneChoice& held, int wander, const PilotSettings& settings);

// The lanes between `from` and `to` (both included) are all free to drive through.
bool pathClear(const LaneMap& map, int from, int to);

}  // namespace game
