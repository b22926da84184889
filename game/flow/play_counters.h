// What happened in this session of the game, counted where it happens: runs started, deaths,
// revives spent, bosses beaten and purchases made. Nothing here is saved; the lifetime figures the
// quests and trophies read live on ScoreController and in the save. The --stats summary and the
// long unattended runs read these to say how much was played.
#pragma once

namespace game {

struct PlayCounters {
  int runs = 0;          // every start on the road, from the shop or the result screen's retry
  int deaths = 0;        // lives lost, a revive offer or not
  int revivesUsed = 0;   // lives given back by a held revive
  int bossesBeaten = 0;  // the onboarding boss included
  int purchases = 0;     // upgrades, power-up levels and cars bought
};

}  // namespace game
