#include "game/road/spawn_rocket.h"

namespace game {

SpawnRocket* SpawnRocket::instance = nullptr;

void SpawnRocket::DeactivateRocketSigns() {
  for (platform::SceneObject* sign : rocketSigns)
    if (sign) sign->SetActive(false);
}

}  // namespace game
