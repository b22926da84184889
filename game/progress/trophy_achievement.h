// One trophy of the trophy screen: a goal read from the lifetime counters and the coins it pays once
// collected. Whether it is completed is never saved; it is worked out again from the counters on
// every refresh and, once true, stays true. Only `collected` is saved.
#pragma once

#include <string>
#include <string_view>

namespace game {

// The string table's text of `key`, with every written "\n" (backslash, n) made a line break.
std::string LocalizedWithLineBreaks(std::string_view key);

class TrophyAchievement {
 public:
  explicit TrophyAchievement(int reward) : reward(reward) {}
  virtual ~TrophyAchievement() = default;

  // The string table's text of `localizationKey`; a written "\n" becomes a line break.
  void SetLocalizationKey(std::string_view localizationKey);
  const std::string& GetName() const { return name; }
  int GetReward() const { return reward; }
  bool IsCompleted() const { return completed; }
  bool IsCollected() const { return collected; }
  void SetCollected(bool value) { collected = value; }
  // Sets `completed` when the goal is met; never clears it.
  virtual void Update() = 0;

 protected:
  std::string name;
  int reward = 0;
  bool completed = false;
  bool collected = false;
};

class DestroyCarsAchievement : public TrophyAchievement {
 public:
  DestroyCarsAchievement(int reward, int carsToDestroy);
  void Update() override;

 private:
  int carsToDestroy;
};

class HealPowerUpAchievement : public TrophyAchievement {
 public:
  HealPowerUpAchievement(int reward, int numberToCollect);
  void Update() override;

 private:
  int numberToCollect;
};

// Goal L is met once the boss ending level L is beaten, that is once the level is past L.
class KillBossAchievement : public TrophyAchievement {
 public:
  KillBossAchievement(int reward, int bossLevel);
  void Update() override;

 private:
  int bossLevel;
};

class LaserPowerUpAchievement : public TrophyAchievement {
 public:
  LaserPowerUpAchievement(int reward, int numberToCollect);
  void Update() override;

 private:
  int numberToCollect;
};

class NitroPowerUpAchievement : public TrophyAchievement {
 public:
  NitroPowerUpAchievement(int reward, int numberToCollect);
  void Update() override;

 private:
  int numberToCollect;
};

// Always met: it is there to be collected at the end of the first-run tutorial.
class OnboardingAchievement : public TrophyAchievement {
 public:
  explicit OnboardingAchievement(int reward);
  void Update() override { completed = true; }
};

class RevivesAchievement : public TrophyAchievement {
 public:
  RevivesAchievement(int reward, int numberToCollect);
  void Update() override;

 private:
  int numberToCollect;
};

class RocketsPowerUpAchievement : public TrophyAchievement {
 public:
  RocketsPowerUpAchievement(int reward, int numberToCollect);
  void Update() override;

 private:
  int numberToCollect;
};

class TravelKmAchievement : public TrophyAchievement {
 public:
  TravelKmAchievement(int reward, int distance);
  void Update() override;

 private:
  int distance;
};

// Met once any of cars 2 to 5 is bought.
class UnlockCarAchievement : public TrophyAchievement {
 public:
  explicit UnlockCarAchievement(int reward);
  void Update() override;
};

// Goal 3: one car with every part upgraded at least once; goal 30: one car with every part at the
// top. Other goals have no meaning and never complete.
class UpgradeCarAchievement : public TrophyAchievement {
 public:
  UpgradeCarAchievement(int reward, int numberOfUpgrades);
  void Update() override;

 private:
  int numberOfUpgrades;
};

// Goal 1: any power-up unlocked. Other goals never complete.
class UpgradePowerUpAchievement : public TrophyAchievement {
 public:
  UpgradePowerUpAchievement(int reward, int numberOfUpgrades);
  void Update() override;

 private:
  int numberOfUpgrades;
};

}  // namespace game
