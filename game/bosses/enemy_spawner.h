// Decides when a boss comes down the road. This version holds the state that the shop and a restart
// reset; the boss schedule comes with the bosses.
#pragma once

#include "platform/core/scene_object.h"
#include "platform/core/single_instance.h"

namespace game {

class EnemySpawner : public platform::SingleInstance<EnemySpawner, "EnemySpawner"> {
 public:
  static EnemySpawner* instance;

  platform::SceneObject* actualBoss = nullptr;  // the boss spawned last; none until the first
  bool canSpawn = true;                         // a boss may come
};

}  // namespace game
