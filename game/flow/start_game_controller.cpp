#include "game/flow/start_game_controller.h"

#include <string>

#include "game/bosses/enemy_controller.h"
#include "game/bosses/enemy_spawner.h"
#include "game/flow/health_controller.h"
#include "game/flow/score_controller.h"
#include "game/flow/stop_controller.h"
#include "game/player/touch_move.h"
#include "game/powerups/power_up_controller.h"
#include "game/presentation/operations.h"
#include "game/road/object_pooler.h"
#include "game/road/spawn_hole.h"
#include "game/save/save_controller.h"
#include "game/traffic/spawn_cars.h"
#include "platform/animation/animator.h"
#include "platform/ui/text.h"

namespace game {

StartGameController* StartGameController::instance = nullptr;

namespace {

// A restart's first hazard decision comes at the 31st destroyed car.
constexpr int kRestartCarsDestroyed = 30;

platform::SceneObject* playerCar() {
  return PowerUpController::instance ? PowerUpController::instance->actualPlayer : nullptr;
}

}  // namespace

void StartGameController::onCreated() {
  handle(op::restartButton, [this] { restartButton(); });
  handle(op::Revive, [this] { Revive(); });
}

void StartGameController::ShowLvlText() {
  if (!levelText) return;
  if (auto* text = levelText->get<platform::Text>(); text && ScoreController::instance)
    text->text = ScoreController::instance->LevelBanner();
  if (auto* animator = levelText->get<platform::Animator>()) animator->SetTrigger("ShowLvl");
}

void StartGameController::restartButton() {
  if (platform::SceneObject* car = playerCar()) {
    TouchMove* move = car->get<TouchMove>();
    if (move) move->SetStartPosition();
    car->SetActive(true);
    if (move) move->moveSpeedCurrent = move->moveSpeed;
  }
  StopController* stop = StopController::instance;
  if (stop) stop->End = false;
  if (HealthController::instance) {
    HealthController::instance->EndDeathUI();
    HealthController::instance->ResetHealth();
  }
  if (SpawnCars::instance) {
    SpawnCars::instance->DespawnCars();
    SpawnCars::instance->PlayTime = 0;
  }
  if (stop) stop->BossFight = false;
  // A boss still on the road goes back to wait above it, and comes again at the same distance.
  if (EnemySpawner* spawner = EnemySpawner::instance;
      spawner && spawner->actualBoss && spawner->actualBoss->activeSelf()) {
    if (auto* boss = spawner->actualBoss->get<EnemyController>()) boss->ResetBoss();
    spawner->canSpawn = true;
  }
  if (PowerUpController* p = PowerUpController::instance) {
    // A new run starts bare: no power-up, no rocket and no revive carries over.
    p->ResetPowerUps(false);
    p->hadReviveThisGame = false;
  }
  if (ScoreController* score = ScoreController::instance) {
    ++score->counters.runs;
    score->KilledCars = 0;
    score->KilledBosses = 0;
    if (score->distance > score->BestDistance) score->BestDistance = score->distance;
    // Back to the checkpoint: the level is kept, and the run's distance counts from here.
    score->distance = score->saveDistance;
    score->startDistance = score->saveDistance;
  }
  if (ObjectPooler::instance) {
    ObjectPooler::instance->DeactivateAllOfType("Mine");
    ObjectPooler::instance->DeactivateAllOfType("PoliceBullet");
  }
  if (SpawnHole::instance) SpawnHole::instance->carsDestroyed = kRestartCarsDestroyed;
  if (SaveController::instance) SaveController::instance->SaveGame();
}

void StartGameController::Revive() {
  if (platform::SceneObject* car = playerCar()) {
    car->SetActive(true);
    if (TouchMove* move = car->get<TouchMove>()) {
      move->moveSpeedCurrent = move->moveSpeed;
      move->SetStartPosition();
    }
  }
  if (StopController::instance) StopController::instance->End = false;
  if (HealthController::instance) HealthController::instance->ResetHealth();
  if (PowerUpController* p = PowerUpController::instance) {
    // The revive is spent, and the car comes back under nitro so it is not hit again at once.
    p->ResetPowerUps(true);
    p->UseRevive();
    p->StartNitro();
  }
  if (ScoreController* score = ScoreController::instance) {
    ++score->revives;
    ++score->counters.revivesUsed;
  }
}

}  // namespace game
