// The lane map and the lane chooser on moments of play set up by hand: the road's five lanes, the
// car in the middle one, and what the player would see ahead.
#include "game/autopilot/lane_chooser.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

using game::Seen;
using game::Sighting;

// The index here is the lane number used throughout the cases; centres lie 1.24 apart, so lane 2
// is x = 3.1.
constexpr float kLanes[] = {0.62f, 1.86f, 3.1f, 4.34f, 5.58f};
constexpr float kCarY = -4.5f;

// Places a sighting by its distance from the car: 6 ahead gives y = -4.5 + 6 = 1.5, and a negative
// distance puts it behind.
Sighting at(Seen what, float x, float ahead, float halfWidth = 0.4f, float halfLength = 0.8f) {
  Sighting s;
  s.what = what;
  s.x = x;
  s.y = kCarY + ahead;
  s.halfWidth = halfWidth;
  s.halfLength = halfLength;
  return s;
}
// A pickup or a vehicle worth more than the common run of them: an item, the revive, the ambulance.
Sighting worth(Sighting s, float value, bool ram = false) {
  s.worth = value;
  s.worthRamming = ram;
  return s;
}
// Ahead is positive y, so a bullet closes in only with a negative vy. One 5 ahead moving at (1.7,
// -6.3) comes level after 5 / 6.3 = 0.79 and has drifted 1.35 sideways by then, from 3.1 to about
// 4.45, in lane 3.
Sighting bullet(float x, float ahead, float vx, float vy) {
  Sighting s = at(Seen::Bullet, x, ahead, 0.07f, 0.15f);
  s.vx = vx;
  s.vy = vy;
  return s;
}
// A river whose open lane is `open` (0 left, 1 centre, 2 right), its edge `ahead` of the car.
std::vector<Sighting> river(int open, float ahead) {
  // Centres of three blocks that meet edge to edge, each roadblock reaching 1.033 to either side.
  // The springboard is narrower: open on the left it spans 0.18 to 1.88, so lane 1's centre at
  // 1.86 barely touches it and the case accepts only lane 0.
  const float x[] = {1.033f, 3.1f, 5.167f};
  std::vector<Sighting> v;
  for (int i = 0; i < 3; ++i)
    v.push_back(i == open ? at(Seen::Springboard, x[i], ahead, 0.85f, 0.6f)
                          : at(Seen::Roadblock, x[i], ahead, 1.033f, 0.3f));
  return v;
}

// Starts from an empty view with no earlier choice held, so one case cannot sway the next. carLane
// sets both the car's x and the lane the chooser starts from, which keeps the two in step.
int choose(const std::vector<Sighting>& seen, int carLane = 2, float health = 1) {
  game::RoadView view;
  view.carX = kLanes[carLane];
  view.carY = kCarY;
  view.health = health;
  for (const Sighting& s : seen) view.add(s);
  const game::PilotSettings settings;
  const game::LaneMap map = game::buildLaneMap(view, kLanes, settings);
  return game::chooseLane(map, carLane, {}, -1, settings);
}

struct Case {
  std::string name;
  std::vector<Sighting> seen;
  // Two lanes are listed where either will do, such as 1 and 3 around a hole in lane 2, so a tie
  // may break either way.
  std::vector<int> allowed;  // the lanes a good choice may be
  float health = 1;          // the car's, as a share of full health
};

TEST(LaneChooser, LeavesDangerAndTakesWhatALaneOffers) {
  const std::vector<Case> cases = {
      {"a hole ahead in its lane", {at(Seen::Hole, 3.1f, 6, 0.5f, 0.5f)}, {1, 3}},
      {"a hole between two lanes", {at(Seen::Hole, 3.55f, 5, 0.5f, 0.5f)}, {1}},
      {"a warned rocket lane", {at(Seen::RocketSign, 3.1f, 9, 0.3f)}, {1, 3}},
      {"a rocket in flight", {at(Seen::Rocket, 3.1f, 14, 0.15f, 0.55f)}, {1, 3}},
      {"a mine rolling down", {at(Seen::Mine, 3.0f, 4, 0.26f, 0.26f)}, {1, 3}},
      {"a car about to be rammed", {at(Seen::Traffic, 3.1f, 3.5f)}, {1, 3}},
      {"a boss bullet coming down its lane", {bullet(3.1f, 4, 0, -6.5f)}, {1, 3}},
      {"an aimed bullet crossing into the next lane", {bullet(3.1f, 5, 1.7f, -6.3f)}, {1, 2}},
      {"a river open on the left", river(0, 12), {0}},
      {"a river open in the centre", river(1, 12), {2}},
      {"a river open on the right", river(2, 12), {4}},
      {"a car far enough ahead to shoot", {at(Seen::Traffic, 4.34f, 10)}, {3}},
      {"a boss to stay under", {at(Seen::Boss, 1.9f, 9, 1.0f, 1.4f)}, {1}},
      {"a coin ahead", {at(Seen::Pickup, 4.34f, 3, 0.25f, 0.25f)}, {3}},
      // Traffic beside the car closes lane 3, so the coin beyond it is out of reach: left it goes.
      {"a hole ahead and a car beside",
       {at(Seen::Hole, 3.1f, 5, 0.5f, 0.5f), at(Seen::Traffic, 4.34f, 0.2f), at(Seen::Pickup, 5.58f, 4, 0.25f, 0.25f)},
       {1}},
      {"the whole road warned but one lane",
       {at(Seen::RocketSign, 0.62f, 9, 0.3f), at(Seen::RocketSign, 1.86f, 9, 0.3f), at(Seen::RocketSign, 3.1f, 9, 0.3f),
        at(Seen::RocketSign, 4.34f, 9, 0.3f)},
       {4}},
      {"a roadblock with a coin in front of it",
       [] {
         // The coin in lane 1 is 4 ahead and the river 12, so the coin comes first, yet the lane
         // to the springboard must win.
         std::vector<Sighting> v = river(1, 12);
         v.push_back(at(Seen::Pickup, 1.86f, 4, 0.25f, 0.25f));
         return v;
       }(),
       {2}},
      {"a hole already behind the car", {at(Seen::Hole, 3.1f, -2, 0.5f, 0.5f)}, {2}},
      {"a revive two lanes off, a car to shoot next door",
       {at(Seen::Traffic, 4.34f, 10), worth(at(Seen::Pickup, 0.62f, 6, 0.32f, 0.32f), 8)},
       {0}},
      {"a coin two lanes off, a car to shoot next door",
       {at(Seen::Traffic, 4.34f, 10), at(Seen::Pickup, 0.62f, 6, 0.25f, 0.25f)},
       {3}},
      {"a revive behind a hole",
       {worth(at(Seen::Pickup, 4.34f, 6, 0.32f, 0.32f), 8), at(Seen::Hole, 4.34f, 3, 0.5f, 0.5f)},
       {1, 2}},
      {"an ambulance about to be rammed, the car healthy", {worth(at(Seen::Traffic, 3.1f, 3.5f), 2.5f, true)}, {2}},
      {"an ambulance about to be rammed, the car hurt",
       {worth(at(Seen::Traffic, 3.1f, 3.5f), 2.5f, true)},
       {1, 3},
       0.4f},
  };
  for (const Case& c : cases) {
    const int lane = choose(c.seen, 2, c.health);
    EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), lane), c.allowed.end())
        << c.name << ": chose lane " << lane;
  }
}

TEST(LaneChooser, KeepsAChosenLaneForAMomentUnlessItTurnsDeadly) {
  game::RoadView view;
  view.carX = kLanes[2];
  view.carY = kCarY;
  const game::PilotSettings settings;
  // Both hold lane 1 while the car is still in lane 2; half the hold time and twice it put them on
  // either side of the limit.
  const game::LaneChoice fresh{1, settings.laneHoldSeconds / 2};
  const game::LaneChoice old{1, settings.laneHoldSeconds * 2};
  // Rebuilds the map from the view on each call, so sightings added between the checks count from
  // then on. None is removed: the coin in lane 3 is still there when the hole closes lane 1.
  auto choose = [&](const game::LaneChoice& held) {
    return game::chooseLane(game::buildLaneMap(view, kLanes, settings), 2, held, -1, settings);
  };
  EXPECT_EQ(choose(old), 1) << "on an empty road the car does not twitch back to the lane it left";
  view.add(at(Seen::Pickup, 4.34f, 3, 0.25f, 0.25f));
  EXPECT_EQ(choose(fresh), 1) << "a fresh choice is kept for a moment";
  EXPECT_EQ(choose(old), 3) << "then a coin is worth the move";
  view.add(at(Seen::Hole, 1.86f, 5, 0.5f, 0.5f));
  EXPECT_EQ(choose(fresh), 3) << "a held lane with a hole in it is given up at once";
}

}  // namespace
