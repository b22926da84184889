/*
 * Changes the balance with arithmetic that stops at the ends of int, then refreshes what depends
 * on it.
 */
#include "game/flow/money_controller.h"

#include <charconv>

#include "game/flow/saturating.h"
#include "game/progress/achievement_controller.h"
#include "platform/ui/text.h"

namespace game {

MoneyController* MoneyController::instance = nullptr;

void MoneyController::AddMoney(int moneyToAdd) {
  money = saturatingAdd(money, moneyToAdd);
  UpdateMoneyUI();
}

void MoneyController::SubstractMoney(int moneyToAdd) {
  money = saturatingSub(money, moneyToAdd);
  UpdateMoneyUI();
}

void MoneyController::UpdateMoneyUI() {
  // Comes before the text check, so the quests are tested even without a read-out.
  if (AchievementController::instance) AchievementController::instance->CheckForCarAchievements();
  if (!moneyTextUI) return;
  // The longest 32-bit value, -2147483648, takes 11 characters, so the conversion fits.
  char buffer[16];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, money);
  moneyTextUI->text.assign(buffer, result.ptr);
}

}  // namespace game
