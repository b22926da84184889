#include "game/bosses/enemy_spawner.h"

namespace game {

EnemySpawner* EnemySpawner::instance = nullptr;

}  // namespace game
