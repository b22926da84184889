/*
 * Decides when a trophy counts as completed and gives it a name. Constructors build an English
 * name, and SetLocalizationKey replaces it with the string table's text. The Update methods here
 * read their singletons afresh on each call: lifetime counters from ScoreController, paid cars
 * from AchievementController, upgrade levels from CarStats or ShopController. Where the needed
 * singleton does not exist, Update leaves `completed` as it was, so it has to be called again
 * later.
 */
#include "game/progress/trophy_achievement.h"

#include "game/flow/score_controller.h"
#include "game/localization/localization_manager.h"
#include "game/player/car_change_controller.h"
#include "game/player/car_stats.h"
#include "game/progress/achievement_controller.h"
#include "game/shop/shop_controller.h"
#include "platform/core/scene.h"

namespace game {

namespace {

const ScoreController* Score() { return ScoreController::instance; }

}  // namespace

namespace {

// The string table writes a line break as the two characters \ and n. Written into `out` in place,
// so a name read again on every shop refresh reuses its room and allocates nothing.
void WriteWithLineBreaks(std::string_view key, std::string& out) {
  // Held by reference while `out` is cleared and refilled, so `out` must not be the table's own
  // string.
  const std::string& text = LocalizationManager::i().GetText(key);
  out.clear();
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The bound on i + 1 keeps a lone backslash at the end of the text as it is. The four
    // characters a, backslash, n, b come out as three.
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      out += '\n';
      // Steps over the n, which would otherwise be copied after the break.
      ++i;
    } else {
      out += text[i];
    }
  }
}

}  // namespace

std::string LocalizedWithLineBreaks(std::string_view key) {
  std::string out;
  WriteWithLineBreaks(key, out);
  return out;
}

void TrophyAchievement::SetLocalizationKey(std::string_view localizationKey) {
  WriteWithLineBreaks(localizationKey, name);
}

DestroyCarsAchievement::DestroyCarsAchievement(int reward, int goal) : TrophyAchievement(reward), carsToDestroy(goal) {
  name = "Destroy " + std::to_string(goal) + " cars";
}
void DestroyCarsAchievement::Update() {
  // Tested with >= because a counter may pass the goal between two calls: with a goal of 50, a
  // jump from 49 to 52 still completes the trophy.
  if (Score() && Score()->OverallKilledCars >= carsToDestroy) completed = true;
}

HealPowerUpAchievement::HealPowerUpAchievement(int reward, int goal)
    : TrophyAchievement(reward), numberToCollect(goal) {
  name = "Heal " + std::to_string(goal) + " times";
}
void HealPowerUpAchievement::Update() {
  if (Score() && Score()->heals >= numberToCollect) completed = true;
}

KillBossAchievement::KillBossAchievement(int reward, int goal) : TrophyAchievement(reward), bossLevel(goal) {
  name = goal == 1 ? "Beat first Boss" : "Beat Mr. Inferno";
}
void KillBossAchievement::Update() {
  // Strictly below: a bossLevel of 1 is still open at level 1 and is met at level 2.
  if (Score() && bossLevel < Score()->level) completed = true;
}

LaserPowerUpAchievement::LaserPowerUpAchievement(int reward, int goal)
    : TrophyAchievement(reward), numberToCollect(goal) {
  name = "Use Laser " + std::to_string(goal) + " times";
}
void LaserPowerUpAchievement::Update() {
  if (Score() && Score()->lasers >= numberToCollect) completed = true;
}

NitroPowerUpAchievement::NitroPowerUpAchievement(int reward, int goal)
    : TrophyAchievement(reward), numberToCollect(goal) {
  name = "Use Nitro " + std::to_string(goal) + " times";
}
void NitroPowerUpAchievement::Update() {
  if (Score() && Score()->nitros >= numberToCollect) completed = true;
}

OnboardingAchievement::OnboardingAchievement(int reward) : TrophyAchievement(reward) { name = "Finish Onboarding"; }

RevivesAchievement::RevivesAchievement(int reward, int goal) : TrophyAchievement(reward), numberToCollect(goal) {
  name = goal == 1 ? "Use Revive" : "Use Revive " + std::to_string(goal) + " times";
}
void RevivesAchievement::Update() {
  if (Score() && Score()->revives >= numberToCollect) completed = true;
}

RocketsPowerUpAchievement::RocketsPowerUpAchievement(int reward, int goal)
    : TrophyAchievement(reward), numberToCollect(goal) {
  name = "Use Rockets " + std::to_string(goal) + " times";
}
void RocketsPowerUpAchievement::Update() {
  if (Score() && Score()->rockets >= numberToCollect) completed = true;
}

TravelKmAchievement::TravelKmAchievement(int reward, int goal) : TrophyAchievement(reward), distance(goal) {
  name = "Travel " + std::to_string(goal) + " km";
}
void TravelKmAchievement::Update() {
  // The distance is compared unrounded, so 99.9 does not meet a goal of 100.
  if (Score() && Score()->OverallDistance >= static_cast<float>(distance)) completed = true;
}

UnlockCarAchievement::UnlockCarAchievement(int reward) : TrophyAchievement(reward) { name = "Unlock a new car"; }
void UnlockCarAchievement::Update() {
  const AchievementController* a = AchievementController::instance;
  if (a && (a->car2Paid || a->car3Paid || a->car4Paid || a->car5Paid)) completed = true;
}

UpgradeCarAchievement::UpgradeCarAchievement(int reward, int goal) : TrophyAchievement(reward), numberOfUpgrades(goal) {
  // Goals other than 3 and 30 leave the name empty until a localization key is set.
  if (goal == 3) name = "Upgrade all parts";
  if (goal == 30) name = "Upgrade your car to maximum";
}
void UpgradeCarAchievement::Update() {
  if (numberOfUpgrades != 3 && numberOfUpgrades != 30) return;
  // The goal picks a rule and is not compared with a sum of levels: 3 asks for level 1 in each of
  // the three parts, 30 for kMaxLevel in each.
  const int least = numberOfUpgrades == 3 ? 1 : ShopController::kMaxLevel;
  const CarChangeController* cars = CarChangeController::instance;
  if (!cars) return;
  // Every part of one car: parts spread over several cars do not count.
  for (const platform::SceneObject* car : cars->cars) {
    // An empty slot or a car without CarStats is passed over. For goal 3, levels 1, 1, 1 on one
    // car are enough, while 3, 0, 2 are not, though they add up to more.
    const CarStats* s = car ? car->get<CarStats>() : nullptr;
    if (s && s->shield >= least && s->gun >= least && s->doubleGun >= least) completed = true;
  }
}

UpgradePowerUpAchievement::UpgradePowerUpAchievement(int reward, int goal)
    : TrophyAchievement(reward), numberOfUpgrades(goal) {
  if (goal == 1) name = "Unlock first powerup";
}
void UpgradePowerUpAchievement::Update() {
  const ShopController* shop = ShopController::instance;
  if (numberOfUpgrades != 1 || !shop) return;
  // One of these six levels at 1 or above is enough; the others may still be 0.
  for (int level : {shop->magnet, shop->nitro, shop->laser, shop->rocket, shop->heal, shop->rapidshot})
    if (level >= 1) completed = true;
}

}  // namespace game
