// A boss turret that turns: it either swings its aim after the player's car, or sweeps to and fro
// across the road between two fixed limits, whatever the car does.
#pragma once

#include "platform/core/component.h"

namespace game {

class EnemyGunRotation : public platform::Component {
 public:
  // The sweep's limits, as the z part of the rotation quaternion: about 17 degrees either way.
  static constexpr float kMaxAngle = 0.15f;
  static constexpr float kMinAngle = -0.15f;

 private:
  float speed = 5;  // aiming: the share of the way turned per second

 public:
  bool rotateRandom = false;       // sweep instead of aiming
  bool randomInverse = false;      // start the sweep the other way, so two turrets cross
  float RandomRotationSpeed = 30;  // degrees per second

 private:
  float maxAngle = kMaxAngle;
  float minAngle = kMinAngle;
  bool left = false;  // sweeping counter-clockwise

 public:
  bool SweepingLeft() const { return left; }

  void onCreate() override;
  void onFrame() override;
};

}  // namespace game
