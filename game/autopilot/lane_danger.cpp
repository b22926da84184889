#include "game/autopilot/lane_danger.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

// How bad each kind of threat is, before its closeness is added: a roadblock or a rocket ends the
// run's health at once, a bullet or a rammed car costs a share of it.
constexpr float kBesideDanger = 100;
constexpr float kRoadblockDanger = 90;
constexpr float kRocketDanger = 80;
constexpr float kHoleDanger = 70;
constexpr float kRammingDanger = 50;
constexpr float kBulletDanger = 40;
// What a lane offers: the open lane at a river matters most, then the boss, then traffic to shoot.
constexpr float kSpringboardReward = 20;
constexpr float kBossReward = 8;
constexpr float kHuntReward = 4;
constexpr float kPickupReward = 2;
// A bullet's path is given this much room on either side of the car.
constexpr float kBulletMargin = 0.12f;

void markDeadly(LaneState& lane, float danger) {
  lane.deadly = true;
  lane.danger = std::max(lane.danger, danger);
}

}  // namespace

int LaneMap::nearest(float x) const {
  int best = 0;
  for (std::size_t i = 1; i < count; ++i)
    if (std::fabs(lanes[i].x - x) < std::fabs(lanes[static_cast<std::size_t>(best)].x - x)) best = static_cast<int>(i);
  return best;
}

LaneMap buildLaneMap(const RoadView& view, std::span<const float> laneX, const PilotSettings& settings) {
  LaneMap map;
  map.count = std::min(laneX.size(), LaneMap::kMaxLanes);
  for (std::size_t i = 0; i < map.count; ++i) map.lanes[i].x = laneX[i];

  for (std::size_t k = 0; k < view.count; ++k) {
    const Sighting& s = view.seen[k];
    const float ahead = s.y - view.carY;
    // Along the road: the gap between the car's nose and the thing's near end (negative: beside it).
    const float gap = std::fabs(ahead) - s.halfLength - view.carHalfLength;
    const bool beside = gap < 0;
    const bool coming = ahead > 0 || beside;
    for (std::size_t i = 0; i < map.count; ++i) {
      LaneState& lane = map.lanes[i];
      const float across = std::fabs(lane.x - s.x);
      const bool touches = across < s.halfWidth + view.carHalfWidth;  // the car in this lane would meet it
      const bool inSights = across < s.halfWidth;                     // the main gun would hit it
      switch (s.what) {
        case Seen::Traffic:
          if (touches && beside) {
            lane.occupied = true;
            markDeadly(lane, kBesideDanger);
          } else if (touches && ahead > 0 && gap < settings.rammingDistance) {
            // Ramming destroys the vehicle for a share of the car's health: worth it for an
            // ambulance while the car can take the knock, since its item falls into the lane.
            if (s.worthRamming && view.health >= settings.ramAbove)
              lane.reward += kHuntReward * s.worth;
            else
              markDeadly(lane, kRammingDanger + (settings.rammingDistance - gap) * 10);
          } else if (inSights && ahead > 0 && gap < settings.huntDistance) {
            lane.reward += (kHuntReward + (settings.huntDistance - gap) * 0.1f) * s.worth;
          }
          break;
        case Seen::Hole:
        case Seen::Mine: {
          const float reach = s.what == Seen::Hole ? settings.holeDistance : settings.mineDistance;
          if (touches && coming && gap < reach) markDeadly(lane, kHoleDanger + (reach - gap) * 5);
          break;
        }
        case Seen::Rocket:
          if (touches && coming) markDeadly(lane, kRocketDanger);
          break;
        case Seen::RocketSign:
          if (touches) markDeadly(lane, kRocketDanger);
          break;
        case Seen::Roadblock:
          if (touches && coming && gap < settings.roadblockDistance) markDeadly(lane, kRoadblockDanger);
          break;
        case Seen::Springboard:
          // The whole car on the ramp, so it takes off rather than clipping a roadblock beside it.
          if (coming && gap < settings.roadblockDistance && across + view.carHalfWidth <= s.halfWidth + 0.1f)
            lane.reward += kSpringboardReward;
          break;
        case Seen::Bullet: {
          if (beside) {
            if (touches) markDeadly(lane, kBulletDanger + 20);
            break;
          }
          if (ahead <= 0 || s.vy >= -0.01f) break;  // behind the car or going away
          const float t = gap / -s.vy;
          if (t > settings.bulletSeconds) break;
          const float xAt = s.x + s.vx * t;  // where it crosses the car's row
          if (std::fabs(lane.x - xAt) < s.halfWidth + view.carHalfWidth + kBulletMargin)
            markDeadly(lane, kBulletDanger + (settings.bulletSeconds - t) * 20);
          break;
        }
        case Seen::Boss: {
          // Under it the guns hit; the closer to its middle the surer.
          const float width = s.halfWidth + view.carHalfWidth;
          if (across < width) lane.reward += kBossReward * (1 - across / width);
          if (touches && beside) markDeadly(lane, kBesideDanger);
          break;
        }
        case Seen::Pickup:
          if (touches && coming && gap < settings.pickupDistance) lane.reward += kPickupReward * s.worth;
          break;
      }
    }
  }
  return map;
}

}  // namespace game
