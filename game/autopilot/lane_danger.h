// The lane map: for each lane of the road, how dangerous it is to be in it soon, whether it can be
// crossed now (nothing beside the car on that lane's row) and what it offers (traffic to shoot, a
// boss to stay under, coins to take, the open lane of a river).
#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "game/autopilot/pilot_settings.h"
#include "game/autopilot/road_view.h"

namespace game {

struct LaneState {
  float x = 0;
  bool deadly = false;    // something that hurts comes into this lane within reach
  bool occupied = false;  // something stands beside the car's row: the car cannot pass through
  float danger = 0;       // how urgent the worst threat is (more is worse)
  float reward = 0;       // what the lane offers (more is better)
};

struct LaneMap {
  static constexpr std::size_t kMaxLanes = 8;
  std::array<LaneState, kMaxLanes> lanes{};
  std::size_t count = 0;
  // The lane whose centre is nearest x.
  int nearest(float x) const;
};

// Builds the map for the lanes centred at `laneX` (left to right, at most kMaxLanes).
LaneMap buildLaneMap(const RoadView& view, std::span<const float> laneX, const PilotSettings& settings);

}  // namespace game
