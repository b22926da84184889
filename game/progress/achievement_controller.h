// Trophies and the quests that unlock cars 2 to 5. The trophy side builds the list of 22 trophies
// once, refreshes their rows and the badge that says a reward is waiting; the car side keeps which
// cars are paid for, tests their quest sets and answers the shop and the game flow.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/single_instance.h"

namespace game {

class AbstractAchievement;
class TrophyAchievement;

class AchievementController : public platform::SingleInstance<AchievementController, "AchievementController"> {
 public:
  static AchievementController* instance;

  // Trophies.
  platform::SceneObject* trophyAchievementUIParent = nullptr;  // its children 0..21 are the rows, in list order
  std::vector<platform::SceneObject*> trophyAchievementUIs;    // filled from it when the list is built
  platform::SceneObject* trophyNotification = nullptr;         // the badge: a reward is waiting
  platform::SceneObject* trophyScreen = nullptr;               // the page the rows are on

  // Cars: the quest sets of cars 2..5, in that order.
  std::vector<AbstractAchievement*> CarAchievements;
  bool car1Paid = true;  // the first car is always owned
  bool car2Paid = false;
  bool car3Paid = false;
  bool car4Paid = false;
  bool car5Paid = false;

  // What cars 2..5 cost when the scene gives no quest set for them (0 is car 2).
  std::vector<int> carPrice;

  // The 22 trophies in list order (their index is their place in the save and on the screen),
  // built on first use.
  const std::vector<std::unique_ptr<TrophyAchievement>>& GetTrophyAchievements();
  const std::vector<std::unique_ptr<TrophyAchievement>>& InitializeTrophyAchievements();
  // Re-tests every trophy against the counters, redraws the rows and the badge.
  void UpdateTrophyAchievementsFull();
  // Opening the trophy screen: redraws the rows as they stand, and the tutorial's steps on it.
  void UpdateTrophyAchievementsUI();
  void UpdateTrophyNotification();
  // What the buttons that open and close the trophy screen call.
  void OpenTrophyScreen();
  void CloseTrophyScreen();
  // A trophy is done and its reward not collected; stops testing at the first such trophy.
  bool HasCompletedAndUncollected();

  // Re-tests the car quests against the lifetime counters.
  void CheckForCarAchievements();
  // The index (1 to 4) of the first car whose quests are done and that is not bought yet; -1 if none.
  // Reads the quests as last tested.
  int FindUnlockedAndUnownedCar() const;
  // Whether all three quests of the current car are done (always for car 1).
  bool IsCurrentCarAchievementsCompleted() const;
  // The price of the car of quest set `set` (0 is car 2); 0 for a set that does not exist.
  int CarPrice(int set) const;
  // Buys the car of quest set `set` once its quests are done and the balance pays for it.
  void BuyCar(int set);

  void onFirstFrame() override;

 private:
  bool* PaidFlag(int set);
  void SetRow(std::size_t i);
  bool AnyWaiting() const;

  std::vector<std::unique_ptr<TrophyAchievement>> trophyAchievements;
  bool achievementsInitialized = false;
};

}  // namespace game
