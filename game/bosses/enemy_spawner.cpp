#include "game/bosses/enemy_spawner.h"

#include "platform/core/single_instance.h"

namespace game {

EnemySpawner* EnemySpawner::instance = nullptr;

void EnemySpawner::onCreate() { platform::claimInstance(this, "EnemySpawner"); }
void EnemySpawner::onDestroy() { platform::releaseInstance(this); }

}  // namespace game
