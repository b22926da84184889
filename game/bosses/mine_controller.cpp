/*
 * Moves a pooled mine through one life: PrepareForSpawn arms it, physics steps roll it down, and
 * Explode starts the blast by contact or by height. The exploded flag keeps the blast from
 * starting twice, while the animation's Exploded operation deactivates the object. PrepareForSpawn
 * must run before each reuse, or the mine would come back already spent.
 */
#include "game/bosses/mine_controller.h"

#include "game/audio/button_click.h"
#include "game/audio/explosion_sound.h"
#include "game/flow/health_controller.h"
#include "game/player/touch_move.h"
#include "game/powerups/power_up_controller.h"
#include "game/presentation/operations.h"
#include "platform/animation/animator.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/render/camera.h"

namespace game {

void MineController::onCreate() {
  handle(op::Exploded, [this] { Exploded(); });
}

void MineController::PrepareForSpawn() {
  const platform::Camera* cam = platform::Camera::main;
  // The height is fixed in world units at spawn; without a camera it is 0.
  explodeY = cam ? cam->ViewportToWorldPoint({0.5f, kExplodeViewportY, 0}).y : 0;
  exploded = false;
}

void MineController::onPhysicsStep() {
  // World space keeps the path straight down although the spin turns the mine's own axes. An
  // exploded mine keeps moving but stops spinning.
  transform().Translate({0, -speed * scene().time().fixedDeltaTime, 0}, platform::Space::World);
  if (!exploded) transform().Rotate(kSpinPerStep);
  if (transform().position().y < explodeY && !exploded) Explode();
}

void MineController::Explode() {
  if (ExplosionSound::instance) ExplosionSound::instance->PlayExplosionNormal();
  if (auto* anim = object().get<platform::Animator>()) anim->SetTrigger("Explode");
  exploded = true;
}

void MineController::Exploded() { object().SetActive(false); }

void MineController::onTriggerEnter(platform::SceneObject& other) {
  if (other.tag != "Player") return;
  if (PowerUpController::instance && PowerUpController::instance->nitro) return;
  if (!exploded) Explode();
  // The blast hurts the car even when the mine went off a moment before it got there.
  if (ButtonClick::instance) ButtonClick::instance->PlayerHit();
  // A quarter of full health in whole points: 700 gives 175.
  if (HealthController* health = HealthController::instance)
    health->substractHealth(health->GetStartHealth() / 4, false);
  if (auto* move = other.get<TouchMove>()) move->StartHitAnimation();
}

}  // namespace game
