// Keeps the player's car between the kerbs. Steering itself never limits x (the finger may be
// anywhere); the road does, like a solid edge: a step that would carry the car past an edge ends on
// it instead, and a car put outside (by a jump or a placement) is brought back within one step.
#pragma once

#include "platform/core/component.h"

namespace game {

class RoadEdges : public platform::Component {
 public:
  float left = 0.5f;  // world x the car's centre may reach on each side
  float right = 5.7f;

  // Runs after the cars' own steps (it is made after them), before the world moves the bodies.
  void onPhysicsStep() override;
};

}  // namespace game
