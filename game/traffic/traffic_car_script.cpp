/*
 * Each physics step picks one downward speed from the vehicle's state and the shared controllers,
 * moves the object and switches it off past the bottom edge. Every controller may be absent, and
 * its effect is then skipped. Without a health component the vehicle counts as driving.
 */
#include "game/traffic/traffic_car_script.h"

#include "game/flow/stop_controller.h"
#include "game/powerups/power_up_controller.h"
#include "game/road/spawn_road.h"
#include "game/traffic/traffic_car_health.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"

namespace game {

namespace {
constexpr float kTopLine = 13.5f;      // above it a vehicle has not reached the screen yet
constexpr float kBottomLine = -12.0f;  // below it a vehicle has left the screen
constexpr float kPowerUpMargin = 1;    // seconds of power-up left that still clear the road ahead
constexpr float kNitroDrive = 1.8f;
constexpr float kNitroWreck = 1.5f;
constexpr float kEndedDrive = 0.5f;
constexpr float kEndedWreck = 0.2f;
}  // namespace

void TrafficCarScript::onFirstFrame() { car = object().get<TrafficCarHealth>(); }

void TrafficCarScript::onPhysicsStep() {
  const PowerUpController* p = PowerUpController::instance;
  const StopController* stop = StopController::instance;
  const float y = transform().position().y;
  if (p && y > kTopLine && ((nitro && p->nitroTime > kPowerUpMargin) || (laser && p->laserTime > kPowerUpMargin))) {
    object().SetActive(false);
    return;
  }
  const bool nitroOn = p && p->nitro;
  const bool ended = stop && stop->End;
  const float dt = scene().time().deltaTime();
  float move = 0;
  if (car && car->deathRoad) {
    // A stop holds wrecks still, while vehicles that are still driving ignore it.
    if (!(stop && stop->Stop)) {
      const float road = SpawnRoad::Instance ? SpawnRoad::Instance->speed : 0;
      move = nitroOn ? road * kNitroWreck : (ended ? road * kEndedWreck : road);
    }
  } else {
    // Nitro is tested first and so outranks the end: a speed of 4 becomes 7.2 under nitro, 2 once
    // ended and 4 otherwise.
    move = nitroOn ? speed * kNitroDrive : (ended ? speed * kEndedDrive : speed);
  }
  if (move != 0) transform().Translate({0, -move * dt, 0});
  if (transform().position().y < kBottomLine) object().SetActive(false);
}

}  // namespace game
