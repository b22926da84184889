// Road rockets: a warning sign goes up over a lane, then a rocket comes down it. This version owns
// the signs, so a level change can take them down; placing signs and rockets comes with the road
// hazards.
#pragma once

#include <vector>

#include "platform/core/scene_object.h"
#include "platform/core/single_instance.h"

namespace game {

class SpawnRocket : public platform::SingleInstance<SpawnRocket, "SpawnRocket"> {
 public:
  static SpawnRocket* instance;

  std::vector<platform::SceneObject*> rocketSigns;  // one warning sign per rocket lane (5)

  void DeactivateRocketSigns();
};

}  // namespace game
