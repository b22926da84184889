// One bounty of the wanted board: a boss, the level it ends, and the coins paid once it is beaten.
// Completion is worked out from the road level on every refresh; only `collected` is saved.
#pragma once

#include <string>

namespace game {

class BossBounty {
 public:
  BossBounty(std::string bossName, int bossLvl, int reward)
      : bossName(std::move(bossName)), reward(reward), bossLvl(bossLvl) {}

  const std::string& GetBossName() const { return bossName; }
  int GetReward() const { return reward; }
  int GetBossLvl() const { return bossLvl; }
  bool IsCompleted() const { return completed; }
  bool IsCollected() const { return collected; }
  void SetCollected(bool value) { collected = value; }
  // Beaten once the road is past the boss's level.
  void Update();

 private:
  std::string bossName;
  int reward = 0;
  int bossLvl = 0;
  bool completed = false;
  bool collected = false;
};

}  // namespace game
