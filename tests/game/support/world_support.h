// What the small test worlds of the game's subsystems start from: the controllers most components
// read, the shop's flat gun damage, the player's car, and a look into the pools.
#pragma once

#include <string>
#include <vector>

#include "game/flow/health_controller.h"
#include "game/flow/score_controller.h"
#include "game/flow/stop_controller.h"
#include "game/powerups/power_up_controller.h"
#include "game/road/object_pooler.h"
#include "game/shop/shop_controller.h"
#include "platform/core/scene.h"

namespace game::testing {

struct WorldControllers {
  StopController* stop = nullptr;
  ScoreController* score = nullptr;
  PowerUpController* powerUps = nullptr;
  ShopController* shop = nullptr;
  HealthController* health = nullptr;

  // Adds the five, in that order, to a new "Controllers" object, which it gives for the world's own.
  platform::SceneObject& addControllers(platform::Scene& scene);
  // Main gun 10 on every car and side gun 4 on the first, at every level.
  void flatGunDamage();
  // The player's car, the one the power-ups follow: tagged "Player", kinematic, with a 0.8 x 1.6 box
  // that is a trigger unless `solid`.
  platform::SceneObject& addPlayer(platform::Scene& scene, const std::string& name, platform::Vec3 at,
                                   bool solid = false);
};

// The active objects of a pool.
std::vector<platform::SceneObject*> activeOf(const ObjectPooler& pooler, const std::string& tag);

}  // namespace game::testing
