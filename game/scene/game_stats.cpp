/*
 * Gathers figures from the live controllers into one string of JSON members, and measures the time
 * from program start to a component's first frame. The score controller is the gate: without it
 * the result is empty. Of the others, a missing money controller reads as 0, while the rest leave
 * their members out. The two halves meet in the static secondsToShop, which the component writes
 * and the report reads.
 */
#include "game/scene/game_stats.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "game/flow/money_controller.h"
#include "game/flow/score_controller.h"
#include "game/progress/achievement_controller.h"
#include "game/progress/boss_bounty.h"
#include "game/progress/bounties_controller.h"
#include "game/progress/onboarding_controller.h"
#include "game/progress/trophy_achievement.h"

namespace game {

// Negative means not measured yet: onFirstFrame tests it before writing, and the report leaves the
// member out.
double ShopClock::secondsToShop = -1;

namespace {

// Taken while the program starts, before main: the process's start, near enough.
const std::chrono::steady_clock::time_point gProcessStart = std::chrono::steady_clock::now();

// Null entries in the list are skipped, not counted.
template <class T>
int CountCollected(const std::vector<std::unique_ptr<T>>& list) {
  int n = 0;
  for (const auto& item : list)
    if (item && item->IsCollected()) ++n;
  return n;
}

// Joins members with a comma before each but the first. Names go in unescaped, so they must need
// no JSON escaping.
struct Members {
  std::string out;
  void add(const char* name, double value, const char* format) {
    char buf[96];
    // The format must take one double; text beyond 95 characters is cut off.
    std::snprintf(buf, sizeof buf, format, value);
    if (!out.empty()) out += ",\n  ";
    out += '"';
    out += name;
    out += "\": ";
    out += buf;
  }
  // Goes through the double overload; "%.0f" prints no decimals, so 7 comes out as 7.
  void add(const char* name, int value) { add(name, value, "%.0f"); }
};

}  // namespace

void ShopClock::onFirstFrame() {
  // Only the first measurement is kept; a later ShopClock's first frame leaves it alone.
  if (secondsToShop < 0)
    secondsToShop = std::chrono::duration<double>(std::chrono::steady_clock::now() - gProcessStart).count();
}

std::string GameStatsJson() {
  const ScoreController* score = ScoreController::instance;
  if (!score) return {};
  Members m;
  m.add("level", score->level);
  m.add("distanceKm", score->distance, "%.3f");
  m.add("money", MoneyController::instance ? MoneyController::instance->money : 0);
  // The lifetime counters, as saved.
  m.add("totalDistanceKm", score->OverallDistance, "%.3f");
  m.add("bestDistanceKm", score->BestDistance, "%.3f");
  m.add("killedCars", score->KilledCars);
  m.add("totalKilledCars", score->OverallKilledCars);
  m.add("policeCars", score->policeCars);
  m.add("powerUpsCollected", score->boosters);
  m.add("heals", score->heals);
  m.add("nitros", score->nitros);
  m.add("lasers", score->lasers);
  m.add("rockets", score->rockets);
  m.add("totalRevives", score->revives);
  // This session.
  const PlayCounters& c = score->counters;
  m.add("runs", c.runs);
  m.add("deaths", c.deaths);
  m.add("revivesUsed", c.revivesUsed);
  m.add("bossesBeaten", c.bossesBeaten);
  m.add("purchases", c.purchases);
  // Owned and collected.
  if (const AchievementController* a = AchievementController::instance)
    m.add("carsOwned", 1 + a->car2Paid + a->car3Paid + a->car4Paid + a->car5Paid);
  if (AchievementController* a = AchievementController::instance)
    m.add("trophiesCollected", CountCollected(a->GetTrophyAchievements()));
  if (BountiesController* b = BountiesController::instance)
    m.add("bountiesCollected", CountCollected(b->GetBossBounties()));
  if (const OnboardingController* o = OnboardingController::instance) m.add("onboarded", o->Onboarded);
  if (ShopClock::secondsToShop >= 0) m.add("startToShopSeconds", ShopClock::secondsToShop, "%.3f");
  return m.out;
}

}  // namespace game
