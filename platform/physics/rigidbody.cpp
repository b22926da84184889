/*
 * Keeps a body's settings in fields and passes them on to whatever carries its motion: a Box2D
 * body, the world's own light motion record, or nothing while it is out of the world. onCreate
 * looks up the world and attaches, the activation hooks ask the world to refresh the record, and
 * onDestroy detaches. The setters store their value first and then write it to the live body if
 * there is one, so the field holds it either way. Callers use degrees, while both carriers turn in
 * radians.
 */
#include "platform/physics/rigidbody.h"

#include <box2d/box2d.h>

#include "platform/core/scene.h"

namespace platform {

void Rigidbody::onCreate() {
  world_ = scene().service<PhysicsWorld>();
  if (!world_) {
    scene().log().print("Rigidbody on '", object().name, "' has no PhysicsWorld in its scene; it will not move.");
    return;
  }
  world_->attach(*this);
}

void Rigidbody::onActivate() {
  if (world_ && record_) world_->refresh(*record_);
}

void Rigidbody::onDeactivate() {
  if (world_ && record_) world_->refresh(*record_);
}

void Rigidbody::onDestroy() {
  if (world_) world_->detach(*this);
}

void Rigidbody::setBodyType(BodyType type) {
  if (type == type_) return;
  type_ = type;
  if (world_) world_->applyBodySettings(*this);
}

Vec2 Rigidbody::velocity() const {
  // Being static hides the stored velocity rather than clearing it: setVelocity() still records
  // what it is given.
  if (type_ == BodyType::Static) return {};
  if (light_) return light_->velocity;
  if (!body_) return velocity_;
  b2Vec2 v = body_->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody::setVelocity(Vec2 v) {
  velocity_ = v;
  if (type_ == BodyType::Static) return;
  if (body_) body_->SetLinearVelocity({v.x, v.y});
  if (light_) light_->velocity = v;
}

float Rigidbody::angularVelocity() const {
  if (type_ == BodyType::Static) return 0;
  if (light_) return light_->spin * kRad2Deg;
  return body_ ? body_->GetAngularVelocity() * kRad2Deg : angularVelocity_;
}

void Rigidbody::setAngularVelocity(float degreesPerSecond) {
  angularVelocity_ = degreesPerSecond;
  if (type_ == BodyType::Static) return;
  if (body_) body_->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
  // The light record takes radians, as Box2D does: 180 degrees per second goes in as about 3.14.
  if (light_) light_->spin = degreesPerSecond * kDeg2Rad;
}

void Rigidbody::setGravityScale(float scale) {
  gravityScale_ = scale;
  if (body_) body_->SetGravityScale(scale);
}

void Rigidbody::setDrag(float drag) {
  drag_ = drag;
  if (body_) body_->SetLinearDamping(drag);
}

void Rigidbody::setAngularDrag(float drag) {
  angularDrag_ = drag;
  if (body_) body_->SetAngularDamping(drag);
}

void Rigidbody::setMass(float mass) {
  mass_ = mass;
  applyMass();
}

void Rigidbody::setFreezeRotation(bool freeze) {
  freezeRotation_ = freeze;
  if (!body_) return;
  body_->SetFixedRotation(freeze);  // recomputes the mass from the shapes
  applyMass();
}

void Rigidbody::applyMass() {
  if (!body_ || body_->GetType() != b2_dynamicBody) return;
  // Box2D spreads mass by density; the game thinks in whole-body masses. Keep the shapes' centre and
  // inertia profile and scale them to the mass asked for.
  body_->ResetMassData();
  b2MassData data;
  body_->GetMassData(&data);
  const float target = mass_ > 0 ? mass_ : 1.0f;
  if (data.mass > 0) {
    // Box2D reads and takes this inertia about the body's origin, so one factor fits both: shapes
    // of mass 4 and inertia 6 with a target of 2 give a factor of 0.5 and inertia 3.
    data.I *= target / data.mass;
  } else {
    data.I = 0;  // no shapes: a point mass, which still turns by its angular velocity
    data.center.SetZero();
  }
  data.mass = target;
  body_->SetMassData(&data);
}

void Rigidbody::AddForce(Vec2 force, ForceMode mode) {
  // Without a Box2D body the force is dropped, not kept for later.
  if (!body_ || type_ != BodyType::Dynamic) return;
  if (mode == ForceMode::Force)
    body_->ApplyForceToCenter({force.x, force.y}, true);
  else
    body_->ApplyLinearImpulseToCenter({force.x, force.y}, true);
}

void Rigidbody::AddTorque(float torque, ForceMode mode) {
  if (!body_ || type_ != BodyType::Dynamic) return;
  if (mode == ForceMode::Force)
    body_->ApplyTorque(torque, true);
  else
    body_->ApplyAngularImpulse(torque, true);
}

void Rigidbody::MovePosition(Vec2 position) {
  if (type_ == BodyType::Kinematic && inWorld()) {
    // Only the target is noted here; a second call before the step overwrites it, so the last one
    // wins.
    moving_ = true;
    moveTarget_ = position;
    world_->markMoving(*this);
    return;
  }
  // The depth is carried over, since the position given has only x and y.
  Vec3 p = transform().position();
  transform().setPosition({position.x, position.y, p.z});
}

void Rigidbody::MoveRotation(float degrees) {
  if (type_ == BodyType::Kinematic && inWorld()) {
    turning_ = true;
    turnTarget_ = degrees;
    world_->markMoving(*this);
    return;
  }
  transform().setRotation(Quat::fromEulerZ(degrees));
}

}  // namespace platform
