// The player's rocket: flies straight up the screen, explodes after `ExplosionDelay` seconds or on
// the first traffic car or boss it touches, and its blast then lies on the road, drifting down with
// it and hurting every vehicle that drives into it until it leaves the play area.
#pragma once

#include "platform/core/component.h"
#include "platform/render/camera_shake.h"

namespace platform {
class Animator;
class CircleShape;
}  // namespace platform

namespace game {

class CarRocket : public platform::Component {
 public:
  float speed = 5;
  float ExplosionDelay = 1;  // seconds from launch to the timed explosion
  bool exploded = false;
  platform::CameraShakeDescription ExplodeShake{};
  // The trigger's radius in flight and once the blast lies on the road.
  float flightRadius = 0.2f;
  float blastRadius = 1.0f;

  // Arms the timed explosion; a reused rocket starts flying again.
  void Shot();
  // Explodes once: the blast look, a shake and a bang.
  void Explode();
  // What the blast takes from a vehicle: the health of a car spawned at this distance plus 20, so a
  // rocket destroys any car it meets.
  int GetDamage() const;
  // Animation event at the end of the blast: the burnt-out scorch leaves the road, so a blast left
  // when the run stops (the shop freezes the road) does not lie there for good.
  void EndBlast();

  void onCreate() override;
  void onDeactivate() override;
  void onPhysicsStep() override;

 private:
  void SetRadius(float radius);
  platform::Animator* anim_ = nullptr;
  platform::CircleShape* shape_ = nullptr;
};

}  // namespace game
