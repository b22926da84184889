// Drives a traffic vehicle down the screen every physics step: at its own speed while it drives,
// with the road once its wreck lies on it, and takes it off the road below the screen. Vehicles
// still above the screen when the laser or nitro comes on are taken away early, so the power-up
// never meets a car it has no time left to deal with.
#pragma once

#include "platform/core/component.h"

namespace game {

class TrafficCarHealth;

class TrafficCarScript : public platform::Component {
 public:
  TrafficCarHealth* car = nullptr;  // on the same object; found on the first frame
  bool laser = false;               // leaves early when the laser comes on
  bool nitro = false;               // leaves early when the nitro comes on

  // World units per second down the screen while driving.
  float Speed() const { return speed; }
  void SetSpeed(float value) { speed = value; }

  void onFirstFrame() override;
  void onPhysicsStep() override;

 private:
  float speed = 4;
};

}  // namespace game
