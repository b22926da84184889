#include "game/road/spawn_hole.h"

namespace game {

SpawnHole* SpawnHole::instance = nullptr;

}  // namespace game
