// The flight of every straight bullet in the game, the player's and the enemies' alike: along the
// bullet's own up axis, so the muzzle's rotation aims it. Boss and police bullets that reach the
// player's car hurt it here (the nitro shield lets them pass); the player's bullets are judged by
// what they hit.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace game {

class CarShot : public platform::Component {
 public:
  float speed = 5;  // world units per second
  std::string enemyBulletTag = "EnemyBullet";
  std::string enemySideBulletTag = "EnemySide";

  // A police bullet's damage; fed with the level, it grows by 3 every two levels and stops at 395.
  static int getPoliceBulletDamage(float distance);

  void onPhysicsStep() override;
  void onTriggerEnter(platform::SceneObject& other) override;
};

// The play area: a projectile past it has left the screen for good.
bool OutOfPlay(platform::Vec3 position);

}  // namespace game
