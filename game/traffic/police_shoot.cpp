#include "game/traffic/police_shoot.h"

#include "game/audio/button_click.h"
#include "game/flow/stop_controller.h"
#include "game/road/object_pooler.h"
#include "platform/core/scene.h"

namespace game {

namespace {
// Past this line the police car has drawn level with the player and holds its fire.
constexpr float kFiringLine = -6.5f;
}  // namespace

void PoliceShoot::onFrame() {
  actTime += scene().time().deltaTime();
  const bool ended = StopController::instance && StopController::instance->End;
  if (transform().position().y >= kFiringLine && actTime >= spawnTime && !ended) {
    actTime = 0;
    SpawnBullet();
    if (ButtonClick::instance) ButtonClick::instance->PoliceGunShot();
  }
}

void PoliceShoot::SpawnBullet() {
  ObjectPooler* pool = ObjectPooler::instance;
  if (!pool) return;
  for (platform::SceneObject* muzzle : BulletSpawnPlace) {
    if (!muzzle) continue;
    pool->SpawnFromPool(BulletType, muzzle->transform.position(), muzzle->transform.rotation());
  }
}

}  // namespace game
