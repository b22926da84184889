#include "game/road/river_crossing.h"

#include "game/flow/health_controller.h"
#include "game/player/touch_move.h"
#include "game/powerups/power_up_controller.h"
#include "game/traffic/traffic_car_health.h"
#include "platform/core/scene_object.h"

namespace game {

namespace {

// Beyond any vehicle's health: what reaches the river's edge does not survive it.
constexpr int kTrafficDamage = 50000;
constexpr int kPlayerDamage = 5000;

bool destroyTraffic(platform::SceneObject& other) {
  TrafficCarHealth* car = other.get<TrafficCarHealth>();
  if (car) car->SubstractHealth(kTrafficDamage);
  return car != nullptr;
}

}  // namespace

void SpringboardScript::onTriggerEnter(platform::SceneObject& other) {
  if (other.CompareTag("Player")) {
    platform::SceneObject* car = PowerUpController::instance ? PowerUpController::instance->actualPlayer : nullptr;
    if (TouchMove* move = car ? car->get<TouchMove>() : nullptr) move->TriggerShortJump();
    return;
  }
  destroyTraffic(other);
}

void RoadblockScript::onTriggerEnter(platform::SceneObject& other) {
  if (other.CompareTag("Player")) {
    // The nitro does not carry a car through a roadblock.
    if (HealthController::instance) HealthController::instance->substractHealth(kPlayerDamage, true);
    return;
  }
  destroyTraffic(other);
}

}  // namespace game
