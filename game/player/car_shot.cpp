/*
 * Flies a bullet along its own up axis each physics step and settles its hit on the player. The
 * object's tag decides its part: boss and police tags can hurt the player, and bullets with other
 * tags just fly. A bullet is retired by deactivating its object, be it after a hit, outside the
 * play area or, for boss bullets, when no boss fight is on.
 */
#include "game/player/car_shot.h"

#include <cmath>

#include "game/audio/button_click.h"
#include "game/bosses/enemy_controller.h"
#include "game/bosses/enemy_spawner.h"
#include "game/flow/health_controller.h"
#include "game/flow/score_controller.h"
#include "game/flow/stop_controller.h"
#include "game/player/touch_move.h"
#include "game/powerups/power_up_controller.h"
#include "game/progress/onboarding_controller.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"

namespace game {

// The bounds are not symmetric: x runs from -5 to 12 and y from -10 to 12, with the edges still in
// play. Rockets use the same test.
bool OutOfPlay(platform::Vec3 p) { return p.y > 12 || p.y < -10 || p.x > 12 || p.x < -5; }

int CarShot::getPoliceBulletDamage(float distance) {
  if (distance < 260) {
    // Whole pairs count, so 2 and 3 both give 8. At 259 the result is 129 * 3 + 5 = 392, and the
    // cap of 395 continues the series at 260.
    const int d = static_cast<int>(std::floor(distance));
    return (d / 2) * 3 + 5;
  }
  return 395;
}

void CarShot::onPhysicsStep() {
  transform().Translate({0, speed * scene().time().fixedDeltaTime, 0});
  const bool bossFight = StopController::instance && StopController::instance->BossFight;
  const std::string& tag = object().tag;
  // Boss bullets vanish when the fight is over.
  if (!bossFight && (tag == enemyBulletTag || tag == enemySideBulletTag)) {
    object().SetActive(false);
    return;
  }
  if (OutOfPlay(transform().position())) object().SetActive(false);
}

namespace {

// Gives 0 when there is no current boss; the hit sound and animation still play then.
int BossDamage() {
  platform::SceneObject* boss = EnemySpawner::instance ? EnemySpawner::instance->actualBoss : nullptr;
  auto* enemy = boss ? boss->get<EnemyController>() : nullptr;
  return enemy ? enemy->damage : 0;
}

}  // namespace

void CarShot::onTriggerEnter(platform::SceneObject& other) {
  if (!other.CompareTag("Player")) return;
  const std::string& tag = object().tag;
  const bool boss = tag == enemyBulletTag;
  const bool bossSide = tag == enemySideBulletTag;
  const bool police = tag == "PoliceBullet";
  if (!boss && !bossSide && !police) return;
  // Nitro makes the car untouchable: the bullet flies on through it.
  if (PowerUpController::instance && PowerUpController::instance->nitro) return;
  if (ButtonClick::instance) ButtonClick::instance->PlayerHit();
  int damage = 0;
  if (boss) {
    const bool tutorial = OnboardingController::instance && OnboardingController::instance->Onboarded == 0;
    // During the first run a boss bullet is deadly, whatever the boss.
    damage = tutorial ? 5000 : BossDamage();
  } else if (bossSide) {
    // Side bullets keep the boss's own damage even during the first run.
    damage = BossDamage();
  } else {
    // At level 10 a police bullet takes 5 * 3 + 5 = 20.
    const int level = ScoreController::instance ? ScoreController::instance->level : 1;
    damage = getPoliceBulletDamage(static_cast<float>(level));
  }
  if (HealthController::instance) HealthController::instance->substractHealth(damage, false);
  if (auto* move = other.get<TouchMove>()) move->StartHitAnimation();
  object().SetActive(false);
}

}  // namespace game
