/*
 * Plays the barrel animation, takes one pooled bullet per muzzle and sounds the shot; each part is
 * skipped on its own when its animator, pool or sound is absent.
 */
#include "game/bosses/gun_script.h"

#include "game/audio/button_click.h"
#include "game/road/object_pooler.h"
#include "platform/animation/animator.h"

namespace game {

void GunScript::SpawnBullet(bool fastAnim) {
  if (auto* anim = object().get<platform::Animator>()) anim->SetTrigger(fastAnim ? "ShotFast1" : "Shot");
  if (ObjectPooler* pool = ObjectPooler::instance) {
    // A pool with no free bullet just leaves this one unfired.
    auto fire = [pool, this](platform::SceneObject* muzzle) {
      if (muzzle) pool->SpawnFromPool(BulletType, muzzle->transform.position(), muzzle->transform.rotation());
    };
    fire(BulletSpawnPlace1);
    // The second muzzle counts only with DoubleGun set, even if its point is assigned.
    if (DoubleGun) fire(BulletSpawnPlace2);
  }
  if (ButtonClick::instance) ButtonClick::instance->EnemyGunShot();
}

}  // namespace game
