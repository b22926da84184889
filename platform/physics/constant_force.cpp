/*
 * Applies a steady force through the object's Rigidbody.
 */
#include "platform/physics/constant_force.h"

#include "platform/core/scene_object.h"
#include "platform/physics/rigidbody.h"

namespace platform {

void ConstantForce::onPhysicsStep() {
  // Looked up again each step until one is found.
  if (!body_) body_ = object().get<Rigidbody>();
  if (body_) body_->AddForce(force);
}

}  // namespace platform
