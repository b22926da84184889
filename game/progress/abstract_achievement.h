// A locked car's quest set: three quests, the car's price, and the purchase once all three are done.
// AchievementsCar2..5 differ only in their quests and the paid flag they set.
#pragma once

#include "platform/core/component.h"

namespace platform {
class SceneObject;
}

namespace game {

class DestroyCars;
class DestroyPolice;
class DriveKm;
class QuestHeals;
class QuestRevive;
class ReachKm;
class ReachLvl;
class TookBoosters;

class AbstractAchievement : public platform::Component {
 public:
  platform::SceneObject* lockedUI = nullptr;  // the car's lock overlay: up until it is unlocked and paid
  int carPrice = 0;
  bool ach1 = false;
  bool ach2 = false;
  bool ach3 = false;

  bool IsCompleted() const { return ach1 && ach2 && ach3; }
  // Charges the price, marks the car paid and refreshes the quests and the shop. The buy button
  // shows only once the quests are done and takes taps only when the balance pays.
  virtual void BuyCar() = 0;
  // Tests the three quests, redrawing them, and puts the lock overlay up or down.
  virtual void CheckAch() = 0;

 protected:
  void Buy(bool* paid);
  void ShowLock(const bool* paid);
};

class AchievementsCar2 : public AbstractAchievement {
 public:
  ReachLvl* achLvl = nullptr;
  DestroyCars* achCars = nullptr;
  DriveKm* achKm = nullptr;
  void BuyCar() override;
  void CheckAch() override;
};

class AchievementsCar3 : public AbstractAchievement {
 public:
  ReachKm* achKm = nullptr;
  DestroyPolice* achCars = nullptr;
  TookBoosters* achBoost = nullptr;
  void BuyCar() override;
  void CheckAch() override;
};

class AchievementsCar4 : public AbstractAchievement {
 public:
  ReachLvl* achLvl = nullptr;
  QuestHeals* achHeals = nullptr;
  QuestRevive* achRevive = nullptr;
  void BuyCar() override;
  void CheckAch() override;
};

class AchievementsCar5 : public AbstractAchievement {
 public:
  ReachLvl* achLvl1 = nullptr;
  DestroyPolice* achCars = nullptr;
  ReachLvl* achLvl2 = nullptr;
  void BuyCar() override;
  void CheckAch() override;
};

}  // namespace game
