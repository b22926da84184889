/*
 * Counts time each physics step and, once both the interval and the height allow it, fires every
 * muzzle with one animation and one sound for the volley.
 */
#include "game/bosses/shot_enemy_side.h"

#include "game/audio/button_click.h"
#include "game/flow/stop_controller.h"
#include "game/road/object_pooler.h"
#include "platform/animation/animator.h"
#include "platform/core/scene.h"

namespace game {

void ShotEnemySide::onPhysicsStep() {
  actTime += scene().time().fixedDeltaTime;
  // The timer also runs above the firing height, so a boss that took longer than spawnTime to
  // arrive fires as soon as it drops below it.
  if (actTime < spawnTime || transform().position().y >= kFireBelowY) return;
  if (StopController::instance && StopController::instance->End) return;
  actTime = 0;
  if (ObjectPooler* pool = ObjectPooler::instance)
    for (platform::SceneObject* point : BulletSpawnPlace)
      if (point) pool->SpawnFromPool(BulletType, point->transform.position(), point->transform.rotation());
  if (auto* anim = object().get<platform::Animator>()) anim->SetBool("Shot", true);
  if (ButtonClick::instance) ButtonClick::instance->EnemyGunShot();
}

}  // namespace game
