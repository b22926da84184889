#include "game/flow/money_controller.h"

#include <charconv>
#include <climits>

#include "game/progress/achievement_controller.h"
#include "platform/core/single_instance.h"
#include "platform/ui/text.h"

namespace game {

MoneyController* MoneyController::instance = nullptr;

namespace {

// A balance pinned at the ends of int rather than wrapping round: a wrapped balance would turn a
// rich player into a debtor (or the reverse).
int saturatingAdd(int a, int b) {
  int sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? INT_MAX : INT_MIN;
}

int saturatingSub(int a, int b) {
  int diff = 0;
  if (!__builtin_sub_overflow(a, b, &diff)) return diff;
  return b < 0 ? INT_MAX : INT_MIN;
}

}  // namespace

void MoneyController::onCreate() { platform::claimInstance(this, "MoneyController"); }
void MoneyController::onDestroy() { platform::releaseInstance(this); }

void MoneyController::AddMoney(int moneyToAdd) {
  money = saturatingAdd(money, moneyToAdd);
  UpdateMoneyUI();
}

void MoneyController::SubstractMoney(int moneyToAdd) {
  money = saturatingSub(money, moneyToAdd);
  UpdateMoneyUI();
}

void MoneyController::UpdateMoneyUI() {
  if (AchievementController::instance) AchievementController::instance->CheckForCarAchievements();
  if (!moneyTextUI) return;
  char buffer[16];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, money);
  moneyTextUI->text.assign(buffer, result.ptr);
}

}  // namespace game
