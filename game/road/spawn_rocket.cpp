#include "game/road/spawn_rocket.h"

#include "platform/core/single_instance.h"

namespace game {

SpawnRocket* SpawnRocket::instance = nullptr;

void SpawnRocket::onCreate() { platform::claimInstance(this, "SpawnRocket"); }
void SpawnRocket::onDestroy() { platform::releaseInstance(this); }

void SpawnRocket::DeactivateRocketSigns() {
  for (platform::SceneObject* sign : rocketSigns)
    if (sign) sign->SetActive(false);
}

}  // namespace game
