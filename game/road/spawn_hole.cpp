#include "game/road/spawn_hole.h"

#include "platform/core/single_instance.h"

namespace game {

SpawnHole* SpawnHole::instance = nullptr;

void SpawnHole::onCreate() { platform::claimInstance(this, "SpawnHole"); }
void SpawnHole::onDestroy() { platform::releaseInstance(this); }

}  // namespace game
