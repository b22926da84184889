// The road kinds, in the order the levels go through them (after the last comes the first again).
// Their count, order, names and pool tags live here and nowhere else: a kind's pictures are named
// "road_<name>", "verge_<name>" and "bridge_<name>", and the tuning file keys its roadside
// decorations by the name.
#pragma once

#include <array>
#include <string_view>

namespace game {

struct RoadKind {
  std::string_view name;
  std::string_view poolTag;  // the pool of this kind's road segments
};

inline constexpr int kRoadKindCount = 5;

inline constexpr std::array<RoadKind, kRoadKindCount> kRoadKinds{{
    {"city", "RoadCity"},
    {"desert", "RoadDesert"},
    {"snow", "RoadSnow"},
    {"forest", "RoadForest"},
    {"night", "RoadNight"},
}};

}  // namespace game
