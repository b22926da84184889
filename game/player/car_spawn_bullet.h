// One gun of a player car: the main gun or a side gun. It fires on its own, a volley of pooled
// bullets every `SpawnTime` seconds, shortened by the fire-rate upgrade and halved by a rapid shot;
// the laser silences it. The main gun (tag "MainGun") also launches one rocket every
// `RocketInterval` seconds while the player holds rocket charges, laser or not.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/scene_object.h"

namespace platform {
class Animator;
}

namespace game {

class CarSpawnBullet : public platform::Component {
 public:
  // The gun's own animator (its "Shoot" trigger kicks the barrel); found on creation.
  platform::Animator* anim = nullptr;
  // Muzzles at gun levels 0-3. Entry 0 is also a side gun's muzzle and the rocket's launch point;
  // entry 1 is the fifth car's second side muzzle.
  std::vector<platform::SceneObject*> BulletSpawn1;
  // Muzzles at gun levels 4-7 and at 8 and above: more barrels as the gun grows.
  std::vector<platform::SceneObject*> BulletSpawn2;
  std::vector<platform::SceneObject*> BulletSpawn3;
  float SpawnTime = 0.5f;
  float RocketInterval = 2;

 private:
  float bulletTime = 0;
  float rocketTime = 0;
  float currentSpawnTime = 0;

 public:
  std::string bulletName = "bullet1";
  bool side = false;
  bool playSound = false;

  // One volley from this gun's muzzles.
  void SpawnBullet();
  // One rocket from the first muzzle, straight up the screen; uses up a charge.
  void SpawnRocket();

  // The volley interval of the last step, seconds.
  float CurrentSpawnTime() const { return currentSpawnTime; }

  void onCreate() override;
  void onPhysicsStep() override;

 private:
  void SpawnAt(platform::SceneObject* muzzle, platform::Quat rotation);
};

}  // namespace game
