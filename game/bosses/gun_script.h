// One gun of a boss: fires a pooled bullet from its muzzle (or both muzzles of a double gun) and
// kicks its barrel with the "Shot" or, in a fast pattern, the "ShotFast1" animation.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/scene_object.h"

namespace game {

class GunScript : public platform::Component {
 public:
  platform::SceneObject* BulletSpawnPlace1 = nullptr;  // the bullet starts here, turned as this point is
  platform::SceneObject* BulletSpawnPlace2 = nullptr;  // the second muzzle of a double gun
  bool DoubleGun = false;
  std::string BulletType = "EnemyShot1";  // pool tag of its bullets

  void SpawnBullet(bool fastAnim);
};

}  // namespace game
