// A boss's fixed side guns: a volley from every muzzle every `spawnTime` seconds once the boss is
// on the screen.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/scene_object.h"

namespace game {

class ShotEnemySide : public platform::Component {
 public:
  // The guns hold their fire until their y is below this: on the screen, not while far above it.
  static constexpr float kFireBelowY = 7;

 private:
  float actTime = 0;

 public:
  float spawnTime = 3.5f;
  std::vector<platform::SceneObject*> BulletSpawnPlace;  // one bullet per point, as the point is turned

 private:
  std::string BulletType = "EnemyShot4";

 public:
  void onPhysicsStep() override;
};

}  // namespace game
