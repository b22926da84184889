// Makes its object a simulated body: dynamic (moved by forces and pushed by solids), kinematic (moved
// by its velocity or MovePosition, pushes dynamic bodies, is never pushed) or static. Settings may be
// changed at any time, also before the body first enters the world. Angles are in degrees, like the
// transform's; forces and torques are in Box2D's units (mass × units / s²). The component's enabled
// flag does not matter: the body follows its object's activation (a disabled one with no enabled
// shape beside it hears no hooks, so the world catches up at the start of the next step).
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/physics/physics_world.h"

class b2Body;

namespace platform {

enum class BodyType : std::uint8_t { Dynamic, Kinematic, Static };
enum class ForceMode { Force, Impulse };

class Rigidbody : public Component {
 public:
  explicit Rigidbody(BodyType type = BodyType::Dynamic) : type_(type) {}

  BodyType bodyType() const { return type_; }
  void setBodyType(BodyType type);

  // World units per second. A static body never moves; a body out of the world keeps the velocity it
  // had (or is given) and starts with it when its object is activated again.
  Vec2 velocity() const;
  void setVelocity(Vec2 v);
  float angularVelocity() const;  // degrees per second, counter-clockwise
  void setAngularVelocity(float degreesPerSecond);

  float gravityScale() const { return gravityScale_; }
  void setGravityScale(float scale);
  float drag() const { return drag_; }  // linear damping, per second
  void setDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float drag);
  // The whole body's mass; its shapes share it by area. Values <= 0 mean 1.
  float mass() const { return mass_; }
  void setMass(float mass);
  bool freezeRotation() const { return freezeRotation_; }
  void setFreezeRotation(bool freeze);

  // Dynamic bodies only. A force acts over the next step; an impulse changes the velocity at once.
  void AddForce(Vec2 force, ForceMode mode = ForceMode::Force);
  void AddTorque(float torque, ForceMode mode = ForceMode::Force);
  // Kinematic: travels to the position during the next step, with the velocity that takes, so the
  // dynamic bodies in its way are pushed rather than overlapped; its own velocity is kept. Others (and
  // a kinematic body out of the world) are placed there at once, as a transform write would.
  void MovePosition(Vec2 position);
  void MoveRotation(float degrees);

  bool inWorld() const { return body_ != nullptr || light_; }

  void onCreate() override;
  void onActivate() override;
  void onDeactivate() override;
  void onDestroy() override;

 private:
  friend class PhysicsWorld;
  void applyMass();

  BodyType type_;
  Vec2 velocity_{};
  float angularVelocity_ = 0;  // degrees per second
  float gravityScale_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  float mass_ = 1;
  bool freezeRotation_ = false;

  bool moving_ = false;  // MovePosition waiting for the next step
  Vec2 moveTarget_{};
  bool turning_ = false;
  float turnTarget_ = 0;
  // The body's own velocity while MovePosition / MoveRotation borrows it for a step.
  Vec2 keptVelocity_{};
  float keptSpin_ = 0;  // radians per second

  PhysicsWorld* world_ = nullptr;
  PhysicsWorld::Body* record_ = nullptr;
  b2Body* body_ = nullptr;  // while Box2D holds the body
  // A kinematic or static body with no solid shape is the world's own, not Box2D's: while it is in
  // the world, its motion is kept with the body, as Box2D would keep it.
  PhysicsWorld::Motion* light_ = nullptr;
};

}  // namespace platform
