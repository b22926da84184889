// How many cars the player has: car 1 from the start, and cars 2 onwards each behind three quests
// and a price. Every per-car table of the game (stats, prices, guns, quests, the save) has one row
// a car, in this order.
#pragma once

namespace game {

inline constexpr int kCarCount = 5;
// The cars that start locked: all but the first.
inline constexpr int kLockedCarCount = kCarCount - 1;

}  // namespace game
