/*
 * Forwards a shape's lifecycle hooks and rebuild requests to the physics world found at creation.
 */
#include "platform/physics/shape.h"

#include "platform/core/scene.h"

namespace platform {

void Shape::onCreate() {
  world_ = scene().service<PhysicsWorld>();
  // The pointer then stays null, which turns the later hooks and rebuild() into no-ops.
  if (!world_) {
    scene().log().print(kindName(), " on '", object().name, "' has no PhysicsWorld in its scene; it will not collide.");
    return;
  }
  world_->attach(*this);
}

void Shape::onActivate() {
  if (world_) world_->refresh(*record_);
}

void Shape::onDeactivate() {
  if (world_) world_->refresh(*record_);
}

void Shape::onDestroy() {
  if (world_) world_->detach(*this);
}

void Shape::rebuild() {
  if (world_) world_->rebuild(*this);
}

}  // namespace platform
