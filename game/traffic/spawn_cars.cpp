#include "game/traffic/spawn_cars.h"

#include "platform/core/single_instance.h"

namespace game {

SpawnCars* SpawnCars::instance = nullptr;

void SpawnCars::onCreate() { platform::claimInstance(this, "SpawnCars"); }
void SpawnCars::onDestroy() { platform::releaseInstance(this); }

void SpawnCars::DespawnCars() {}

}  // namespace game
