// Trophies and the quests that unlock cars 2 to 5. This version keeps which cars are paid for and
// takes the calls the money and the shop make; the trophy list and the quests come with them.
#pragma once

#include <vector>

#include "platform/core/single_instance.h"

namespace game {

class AchievementController : public platform::SingleInstance<AchievementController, "AchievementController"> {
 public:
  static AchievementController* instance;

  bool car1Paid = true;  // the first car is always owned
  bool car2Paid = false;
  bool car3Paid = false;
  bool car4Paid = false;
  bool car5Paid = false;

  // What cars 2..5 cost once their quests are done, by quest set (0 is car 2).
  std::vector<int> carPrice;

  // Re-tests the car quests against the lifetime counters and the balance.
  void CheckForCarAchievements();
  // The index (1 to 4) of the first car whose quests are done and that is not bought yet; -1 if none.
  int FindUnlockedAndUnownedCar() const;
  // A trophy is done and its reward not yet collected.
  bool HasCompletedAndUncollected() const;
  // Whether all three quests of the current car are done.
  bool IsCurrentCarAchievementsCompleted() const;
  // The price of the car of quest set `set` (0 is car 2); 0 for a set that does not exist.
  int CarPrice(int set) const;
  // Buys the car of quest set `set` once its quests are done and the balance pays for it: charges
  // the price, marks it paid and refreshes the shop.
  void BuyCar(int set);
};

}  // namespace game
