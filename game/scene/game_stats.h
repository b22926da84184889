// The game's own figures for `lanefire --stats`: where play stands (level, distance, money), the
// lifetime counters of the save, this session's runs, deaths, revives, bosses and purchases, and
// what is owned and collected. Long unattended runs read them to show how much was played.
#pragma once

#include <string>

namespace game {

// JSON members ("name": value pairs, comma separated, no braces) from the live controllers; empty
// before the game's scene is built.
std::string GameStatsJson();

}  // namespace game
