/*
 * Keeps one boss fight going at a time. The roster is read once from EnemyParent's children, and
 * their order matters because the search takes the first match. Each physics step, while canSpawn
 * holds and the game is not stopped, the distance driven is tested against the checkpoint; a pass
 * activates a boss and closes canSpawn. The EnemyDeath operation opens it again, so without that
 * signal no further boss comes.
 */
#include "game/bosses/enemy_spawner.h"

#include "game/audio/play_music.h"
#include "game/bosses/enemy_controller.h"
#include "game/flow/score_controller.h"
#include "game/flow/stop_controller.h"
#include "game/presentation/operations.h"
#include "game/progress/onboarding_controller.h"
#include "game/road/spawn_road.h"

namespace game {

EnemySpawner* EnemySpawner::instance = nullptr;

void EnemySpawner::onCreated() {
  handle(op::EnemyDeath, [this] { EnemyDeath(); });
}

void EnemySpawner::onFirstFrame() {
  EnemyBoss.clear();
  if (!EnemyParent) return;
  for (const platform::Transform* child : EnemyParent->transform.children()) EnemyBoss.push_back(&child->object());
}

void EnemySpawner::onPhysicsStep() {
  if (StopController::instance && StopController::instance->Stop) return;
  if (canSpawn) CheckSpawnCars();
}

// Levels within the roster map to themselves; later ones wrap over 6 to 19. With a roster of 20,
// level 21 gives 15 % 14 + 6 = 7, level 33 gives 19 and level 34 starts again at 6.
int EnemySpawner::WantedLevel(int level, int rosterSize) {
  if (level <= rosterSize) return level;
  return (level - kEndlessFirstLevel) % kEndlessCycle + kEndlessFirstLevel;
}

float EnemySpawner::getDistanceToNextBoss() const {
  const int level = ScoreController::instance ? ScoreController::instance->level : 1;
  if (level > 20) return kEndlessDistance;
  // Levels count from 1 and the table from 0; a table too short for the level falls back to the
  // endless distance.
  const int i = level - 1;
  if (i < 0 || i >= static_cast<int>(DistancesToBoss.size())) return kEndlessDistance;
  return DistancesToBoss[static_cast<std::size_t>(i)];
}

void EnemySpawner::CheckSpawnCars() {
  const ScoreController* score = ScoreController::instance;
  if (!score) return;
  const int level = score->level;
  const int wanted = WantedLevel(level, static_cast<int>(EnemyBoss.size()));
  const bool river = SpawnRoad::Instance && SpawnRoad::Instance->IsRiverActive();
  if (river || score->distance < score->saveDistance + getDistanceToNextBoss()) return;
  for (platform::SceneObject* entry : EnemyBoss) {
    const EnemyController* boss = entry ? entry->get<EnemyController>() : nullptr;
    // Takes the first boss at or above the wanted level, so a gap in the roster brings the next
    // stronger one. If none qualifies, canSpawn stays true and the search repeats next step.
    if (!boss || boss->enemyLevel < wanted) continue;
    Spawn(*entry, level);
    return;
  }
}

void EnemySpawner::Spawn(platform::SceneObject& entry, int level) {
  const bool onboarded = !OnboardingController::instance || OnboardingController::instance->Onboarded != 0;
  platform::SceneObject* boss = onboarded || !OnboardingBoss ? &entry : OnboardingBoss;
  boss->SetActive(true);
  if (auto* c = boss->get<EnemyController>()) c->SetYPostion();
  actualBoss = boss;
  if (static_cast<int>(EnemyBoss.size()) < level) {
    // Written after the activation: a boss seen for the first time takes this as its full health.
    if (auto* c = entry.get<EnemyController>()) {
      if (level <= kEndlessTableEnd) {
        // Level 21 reads entry 1 and level 26 entry 6. With a short roster, a level below 20 turns
        // negative here and wraps to a huge index, which the size checks reject, leaving the
        // boss's own values.
        const std::size_t i = static_cast<std::size_t>((level - 20) % 20);
        if (i < EndlessBossDamage.size()) c->damage = EndlessBossDamage[i];
        if (i < EndlessBossHealth.size()) c->health = EndlessBossHealth[i];
      } else {
        c->damage = kEndlessMaxDamage;
        c->health = kEndlessMaxHealth;
      }
    }
  }
  if (StopController::instance) StopController::instance->BossFight = true;
  canSpawn = false;
  if (PlayMusic::instance) PlayMusic::instance->PlayBossBattleMusic();
}

void EnemySpawner::EnemyDeath() { canSpawn = true; }

}  // namespace game
