#include "game/player/car_rocket.h"

#include "game/audio/explosion_sound.h"
#include "game/flow/score_controller.h"
#include "game/flow/stop_controller.h"
#include "game/player/car_shot.h"
#include "game/powerups/power_up_controller.h"
#include "game/presentation/operations.h"
#include "game/road/spawn_road.h"
#include "game/traffic/traffic_car_health.h"
#include "platform/animation/animator.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/physics/circle_shape.h"
#include "platform/render/camera.h"

namespace game {

void CarRocket::onCreate() {
  anim_ = object().get<platform::Animator>();
  shape_ = object().get<platform::CircleShape>();
  handle(op::EndBlast, [this] { EndBlast(); });
}

void CarRocket::EndBlast() {
  if (exploded) object().SetActive(false);
}

void CarRocket::Shot() {
  // A reused rocket may still carry the state of its last flight.
  cancelInvoke("Explode");
  exploded = false;
  SetRadius(flightRadius);
  invoke("Explode", ExplosionDelay, [this] { Explode(); });
}

void CarRocket::onDeactivate() {
  // A rocket that left the screen before its time must not go off unseen on the next one's shake.
  cancelInvoke("Explode");
}

void CarRocket::Explode() {
  if (exploded) return;
  if (anim_) anim_->SetTrigger("Explode");
  exploded = true;
  SetRadius(blastRadius);
  if (platform::Camera* camera = platform::Camera::main)
    if (auto* shake = camera->object().get<platform::CameraShake>()) shake->Play(ExplodeShake);
  if (ExplosionSound::instance) ExplosionSound::instance->PlayExplosionNormal();
}

int CarRocket::GetDamage() const {
  const float distance = ScoreController::instance ? ScoreController::instance->distance : 0;
  return TrafficCarHealth::GetCarHeath(distance) + 20;
}

void CarRocket::SetRadius(float radius) {
  if (!shape_ || shape_->radius == radius) return;
  shape_->radius = radius;
  shape_->rebuild();
}

void CarRocket::onPhysicsStep() {
  const float dt = scene().time().fixedDeltaTime;
  if (!exploded) {
    transform().Translate({0, speed * dt, 0});
  } else {
    const StopController* stop = StopController::instance;
    if (stop && stop->Stop) return;
    // The blast lies on the road, so it scrolls with it: faster under nitro, slowly once the run ends.
    float roadSpeed = SpawnRoad::Instance ? SpawnRoad::Instance->speed : 0;
    if (PowerUpController::instance && PowerUpController::instance->nitro) roadSpeed *= 1.5f;
    if (stop && stop->End) roadSpeed /= 5;
    transform().Translate({0, -roadSpeed * dt, 0}, platform::Space::World);
  }
  if (OutOfPlay(transform().position())) object().SetActive(false);
}

}  // namespace game
