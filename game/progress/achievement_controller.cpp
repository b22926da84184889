#include "game/progress/achievement_controller.h"

#include <cstddef>

#include "game/flow/money_controller.h"
#include "game/player/car_change_controller.h"
#include "game/shop/shop_controller.h"

namespace game {

AchievementController* AchievementController::instance = nullptr;

// No quests exist yet, so none can be completed.
void AchievementController::CheckForCarAchievements() {}
int AchievementController::FindUnlockedAndUnownedCar() const { return -1; }
bool AchievementController::HasCompletedAndUncollected() const { return false; }
bool AchievementController::IsCurrentCarAchievementsCompleted() const { return false; }

int AchievementController::CarPrice(int set) const {
  if (set < 0 || static_cast<std::size_t>(set) >= carPrice.size()) return 0;
  return carPrice[static_cast<std::size_t>(set)];
}

void AchievementController::BuyCar(int set) {
  bool* paid[] = {&car2Paid, &car3Paid, &car4Paid, &car5Paid};
  if (set < 0 || set >= 4 || *paid[set] || !IsCurrentCarAchievementsCompleted()) return;
  MoneyController* money = MoneyController::instance;
  const int price = CarPrice(set);
  if (!money || money->money < price) return;
  money->SubstractMoney(price);
  *paid[set] = true;
  CheckForCarAchievements();
  if (ShopController::instance) ShopController::instance->LoadUI();
}

}  // namespace game
