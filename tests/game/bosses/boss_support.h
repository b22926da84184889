// A small road for the boss tests: the controllers bosses read, the pools they spawn from (boss
// bullets, mines, the death burst, a river), the spawner, and bosses built to order.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/bosses/enemy_controller.h"
#include "game/bosses/enemy_spawner.h"
#include "game/progress/onboarding_controller.h"
#include "game/road/object_pooler.h"
#include "game/road/spawn_road.h"
#include "platform/app/engine.h"
#include "tests/game/support/world_support.h"

namespace game::testing {

// What a test boss is made of: its kind, level, toughness, guns and mine drops.
struct BossMake {
  std::string kind = "Pickup";
  int level = 1;
  int health = 1000;
  int guns = 1;
  int mineDrops = 0;
};

struct BossWorld : WorldControllers {
  platform::Engine engine{platform::EngineConfig{.echoLog = false}};
  OnboardingController* onboarding = nullptr;
  SpawnRoad* road = nullptr;
  ObjectPooler* pooler = nullptr;
  EnemySpawner* spawner = nullptr;
  platform::SceneObject* roster = nullptr;  // the spawner's EnemyParent
  platform::SceneObject* player = nullptr;

  // Call build() after adding the bosses the test wants with boss().
  BossWorld();
  platform::SceneObject& boss(const BossMake& make, platform::SceneObject* parent = nullptr);
  void build();
  // Puts a boss straight into its fighting row, able to be hit.
  EnemyController& fighting(platform::SceneObject& boss, platform::Vec3 at = {3, 4, 0});
  // Active objects of a pool.
  int activeOf(const std::string& tag) const;
  void frames(int n = 1) { engine.runFrames(n); }
  // Runs frames until `shots` boss bullets were fired (or `limit` frames passed) and gives, shot by
  // shot, the gun each came from (its index, read off its x beside the boss's).
  std::vector<int> firedGuns(EnemyController& boss, int shots, int limit = 2000);
};

struct BossFixture : ::testing::Test, BossWorld {};

}  // namespace game::testing
