// Pushes its object's dynamic body with the same force on every physics step, in world axes: a
// gravity of one body's own (the world's gravity pulls every dynamic body alike), or a steady wind.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace platform {

class Rigidbody;

class ConstantForce : public Component {
 public:
  Vec2 force{};  // mass × units / s², as Rigidbody::AddForce takes it

  void onPhysicsStep() override;

 private:
  Rigidbody* body_ = nullptr;
};

}  // namespace platform
