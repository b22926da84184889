/*
 * Moves holes and rockets down in physics steps and settles what happens when the car touches one.
 * Both scale `speed` by the state of StopController and the nitro, move along world y whatever
 * their own rotation, and switch off below kLeaveY. Their triggers share HitByRoadHazard, so
 * immunity under nitro is decided in one place.
 */
#include "game/road/hole.h"

#include "game/flow/health_controller.h"
#include "game/flow/stop_controller.h"
#include "game/powerups/power_up_controller.h"
#include "platform/core/scene.h"

namespace game {

namespace {

constexpr float kHoleNitroFactor = 1.5f;
constexpr float kHoleEndedFactor = 1.0f / 5;
constexpr float kRocketNitroFactor = 1.8f;
constexpr float kRocketEndedFactor = 0.5f;
// More than any car's health with every shield: a hazard is never survived.
constexpr int kDeadlyDamage = 5000;

bool nitroRunning() { return PowerUpController::instance && PowerUpController::instance->nitro; }

}  // namespace

void HitByRoadHazard(platform::SceneObject& other) {
  if (!other.CompareTag("Player") || nitroRunning()) return;
  if (HealthController::instance) HealthController::instance->substractHealth(kDeadlyDamage, false);
}

// The order of the tests sets the priority: Stop beats nitro, and nitro beats End. A speed of 15
// becomes 0, 22.5 or 3 in those cases and stays 15 in a normal run.
float Hole::SpeedFactor() {
  const StopController* stop = StopController::instance;
  if (stop && stop->Stop) return 0;
  if (nitroRunning()) return kHoleNitroFactor;
  if (stop && stop->End) return kHoleEndedFactor;
  return 1;
}

void Hole::onPhysicsStep() {
  const float factor = SpeedFactor();
  // A factor of 0 skips the move, but the leave check below still runs.
  if (factor > 0)
    transform().Translate({0, -speed * factor * scene().time().fixedDeltaTime, 0}, platform::Space::World);
  if (transform().position().y < kLeaveY) object().SetActive(false);
}

void Hole::onTriggerEnter(platform::SceneObject& other) { HitByRoadHazard(other); }

void Rocket::onPhysicsStep() {
  const StopController* stop = StopController::instance;
  if (stop && stop->Stop) object().SetActive(false);
  const float step = speed * scene().time().fixedDeltaTime;
  // Rockets have their own factors instead of SpeedFactor: under nitro a speed of 15 becomes 27,
  // against 22.5 for a hole.
  if (nitroRunning()) {
    transform().Translate({0, -step * kRocketNitroFactor, 0}, platform::Space::World);
  } else if (stop && stop->End) {
    transform().Translate({0, -step * kRocketEndedFactor, 0}, platform::Space::World);
    object().SetActive(false);
  } else {
    transform().Translate({0, -step, 0}, platform::Space::World);
  }
  if (transform().position().y < Hole::kLeaveY) object().SetActive(false);
}

void Rocket::onTriggerEnter(platform::SceneObject& other) { HitByRoadHazard(other); }

}  // namespace game
