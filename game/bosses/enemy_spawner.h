// Decides when the next boss comes down the road and which one. One boss a level: it comes a set
// distance after the last boss died (the checkpoint), never while a river is on the road. Beyond the
// twentieth level the game is endless: the middle of the roster comes back in a cycle every 10 km,
// tougher by a small table and then at a fixed maximum. On the first run the onboarding boss stands
// in for the roster.
#pragma once

#include <vector>

#include "platform/core/scene_object.h"
#include "platform/core/single_instance.h"

namespace game {

class EnemySpawner : public platform::SingleInstance<EnemySpawner, "EnemySpawner"> {
 public:
  static EnemySpawner* instance;

  // Past the roster, bosses come this far apart.
  static constexpr float kEndlessDistance = 10;
  // The endless cycle runs over the roster's levels from here up, so the first few never return.
  static constexpr int kEndlessFirstLevel = 6;
  static constexpr int kEndlessCycle = 14;
  // From this level on every boss is as tough as it gets.
  static constexpr int kEndlessTableEnd = 26;
  static constexpr int kEndlessMaxDamage = 70;
  static constexpr int kEndlessMaxHealth = 47000;

  platform::SceneObject* EnemyParent = nullptr;  // its children are the roster, in level order
  std::vector<platform::SceneObject*> EnemyBoss;
  platform::SceneObject* actualBoss = nullptr;  // the boss spawned last; none until the first
  platform::SceneObject* OnboardingBoss = nullptr;
  std::vector<float> DistancesToBoss;  // km from the last kill to the boss of levels 1..20
  std::vector<int> EndlessBossDamage;  // levels 21..26 by (level - 20) mod 20; entry 0 unused
  std::vector<int> EndlessBossHealth;
  bool canSpawn = true;  // a boss may come

  void CheckSpawnCars();
  float getDistanceToNextBoss() const;
  void EnemyDeath();
  // The roster level that level `level` brings, for a roster of `rosterSize`.
  static int WantedLevel(int level, int rosterSize);

  void onCreated() override;
  void onFirstFrame() override;
  void onPhysicsStep() override;

 private:
  void Spawn(platform::SceneObject& entry, int level);
};

}  // namespace game
