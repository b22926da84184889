// A police car's guns: every `spawnTime` seconds it fires one bullet from each muzzle, along the
// muzzle's up axis, while it is still ahead of the player's row.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/scene_object.h"

namespace game {

class PoliceShoot : public platform::Component {
 public:
  float spawnTime = 1;  // seconds between volleys
  std::vector<platform::SceneObject*> BulletSpawnPlace;
  std::string BulletType;  // pool tag of the bullet

  void SpawnBullet();

  void onFrame() override;

 private:
  // Not reset when the car comes back from its pool, so a reused police car may fire at once.
  float actTime = 0;
};

}  // namespace game
