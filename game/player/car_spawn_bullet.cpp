#include "game/player/car_spawn_bullet.h"

#include "game/audio/player_shot.h"
#include "game/flow/stop_controller.h"
#include "game/player/car_change_controller.h"
#include "game/player/car_rocket.h"
#include "game/powerups/power_up_controller.h"
#include "game/road/object_pooler.h"
#include "game/shop/shop_controller.h"
#include "platform/animation/animator.h"
#include "platform/core/scene.h"

namespace game {

namespace {

bool RunEnded() { return StopController::instance && StopController::instance->End; }
bool LaserOn() { return PowerUpController::instance && PowerUpController::instance->laser; }

// Ten steps of 0.02 s add up to a hair under 0.2 in float; without this slack a 0.2 s interval
// would wait an eleventh step and fire every 0.22 s.
constexpr float kStepRounding = 1e-4f;

}  // namespace

void CarSpawnBullet::onCreate() { anim = object().get<platform::Animator>(); }

void CarSpawnBullet::onPhysicsStep() {
  if (RunEnded()) return;
  const float dt = scene().time().fixedDeltaTime;
  if (!LaserOn()) {
    bulletTime += dt;
    const float bonus = ShopController::instance ? ShopController::instance->GetFireSpeedBonus() : 0.0f;
    currentSpawnTime = SpawnTime * (100 - bonus) / 100;
    const bool rapid = PowerUpController::instance && PowerUpController::instance->rapidShot;
    const float due = bulletTime + kStepRounding;
    if (due >= currentSpawnTime || (rapid && due >= currentSpawnTime * 0.5f)) {
      bulletTime = 0;
      SpawnBullet();
      if (playSound && PlayerShot::instance) PlayerShot::instance->PlayGunShot();
    }
  }
  // Rockets keep coming under the laser: they are a charge the player collected, not the gun's fire.
  if (object().CompareTag("MainGun") && PowerUpController::instance && PowerUpController::instance->rockets >= 1) {
    rocketTime += dt;
    if (rocketTime > RocketInterval) {
      SpawnRocket();
      rocketTime = 0;
    }
  }
}

void CarSpawnBullet::SpawnBullet() {
  if (RunEnded() || LaserOn()) return;
  if (anim) anim->SetTrigger("Shoot");
  if (side) {
    if (!BulletSpawn1.empty()) SpawnAt(BulletSpawn1[0], BulletSpawn1[0]->transform.rotation());
    const bool fifthCar = CarChangeController::instance && CarChangeController::instance->actualCar == 4;
    if (fifthCar && BulletSpawn1.size() > 1) SpawnAt(BulletSpawn1[1], BulletSpawn1[1]->transform.rotation());
    return;
  }
  const int level = ShopController::instance ? ShopController::instance->gun : 0;
  if (level >= 4) {
    // The bigger guns fan their barrels out: each muzzle's own tilt on its parent aims its bullet.
    for (platform::SceneObject* muzzle : level >= 8 ? BulletSpawn3 : BulletSpawn2)
      if (muzzle) SpawnAt(muzzle, muzzle->transform.localRotation);
  } else {
    for (platform::SceneObject* muzzle : BulletSpawn1)
      if (muzzle) SpawnAt(muzzle, transform().localRotation);
  }
}

void CarSpawnBullet::SpawnAt(platform::SceneObject* muzzle, platform::Quat rotation) {
  if (!muzzle || !ObjectPooler::instance) return;
  // A pool with no free bullet leaves this one out of the volley.
  ObjectPooler::instance->SpawnFromPool(bulletName, muzzle->transform.position(), rotation);
}

void CarSpawnBullet::SpawnRocket() {
  if (RunEnded() || BulletSpawn1.empty() || !BulletSpawn1[0] || !ObjectPooler::instance) return;
  platform::SceneObject* rocket =
      ObjectPooler::instance->SpawnFromPool("PlayerRocket", BulletSpawn1[0]->transform.position(), platform::Quat{});
  if (!rocket) return;  // no rocket free: the charge is kept for the next try
  if (auto* r = rocket->get<CarRocket>()) r->Shot();
  if (PowerUpController::instance) PowerUpController::instance->RocketShot();
}

}  // namespace game
