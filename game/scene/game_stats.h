// The game's own figures for `lanefire --stats`: where play stands (level, distance, money), the
// lifetime counters of the save, this session's runs, deaths, revives, bosses and purchases, and
// what is owned and collected. Long unattended runs read them to show how much was played.
#pragma once

#include <string>

#include "platform/core/component.h"

namespace game {

// Marks the end of the start as a player sees it: the shop's first frame, once the loading screen
// has handed over. It rides on the game scene's controllers in the executable; --stats reports the
// wall seconds from the process's start to it as startToShopSeconds.
class ShopClock : public platform::Component {
 public:
  // -1 until the shop's first frame has run.
  static double secondsToShop;
  void onFirstFrame() override;
};

// JSON members ("name": value pairs, comma separated, no braces) from the live controllers; empty
// before the game's scene is built.
std::string GameStatsJson();

}  // namespace game
