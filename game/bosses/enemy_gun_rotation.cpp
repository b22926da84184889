/*
 * Turns a turret each frame, either sweeping between two limits or easing towards the player's
 * car, and leaves it still when there is no car to aim at.
 */
#include "game/bosses/enemy_gun_rotation.h"

#include <algorithm>
#include <cmath>

#include "game/powerups/power_up_controller.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"

namespace game {

void EnemyGunRotation::onCreate() {
  if (randomInverse) left = !left;
}

void EnemyGunRotation::onFrame() {
  const float dt = scene().time().deltaTime();
  if (rotateRandom) {
    const platform::Quat q = transform().rotation();
    if (q.z > maxAngle) left = false;
    if (q.z <= minAngle) left = true;
    transform().Rotate((left ? 1.0f : -1.0f) * RandomRotationSpeed * dt);
    return;
  }
  const PowerUpController* p = PowerUpController::instance;
  const platform::SceneObject* car = p ? p->actualPlayer : nullptr;
  if (!car) return;
  const platform::Vec3 c = car->transform.position();
  const platform::Vec3 g = transform().position();
  // A car straight below gives -90 here, which the added 90 turns into 0: an unturned gun points
  // down.
  const float a = std::atan2(c.y - g.y, c.x - g.x) * platform::kRad2Deg;
  // Both rotations turn about z only, so the spherical interpolation between them is an even turn
  // along the shorter way round.
  const float target = a + 90;
  float current = transform().eulerZ();
  // Brings the difference into -180 to 180, so going from 350 to 10 turns by 20, not -340.
  float delta = std::remainder(target - current, 360.0f);
  // The clamp keeps a long frame from turning past the car.
  const float t = std::clamp(dt * speed, 0.0f, 1.0f);
  transform().setEulerZ(current + delta * t);
}

}  // namespace game
