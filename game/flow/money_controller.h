// The coin balance and its read-out. Coins, trophies and bounties add to it; the shop takes from it
// after checking the price is affordable, so neither operation looks at the balance itself.
#pragma once

#include "platform/core/single_instance.h"

namespace platform {
class Text;
}

namespace game {

class MoneyController : public platform::SingleInstance<MoneyController, "MoneyController"> {
 public:
  static MoneyController* instance;

  int money = 0;
  platform::Text* moneyTextUI = nullptr;

  void AddMoney(int moneyToAdd);
  void SubstractMoney(int moneyToAdd);
  // Re-tests the car quests (a balance can make a car affordable), then shows the balance.
  void UpdateMoneyUI();
};

}  // namespace game
