// The scene's physics: Box2D moves and pushes bodies, and this world keeps its own account of which
// shapes overlap, so that every kind of pair reports contacts the same way. The engine owns one and
// provides it as a service; Rigidbody and the shapes find it in onCreate.
//
// Bodies. Every object with a Rigidbody or a shape is one body: the Rigidbody says dynamic, kinematic
// or static; with shapes and no Rigidbody the object is a static body. Shapes on a child object belong
// to the child's own body, never to an ancestor's, and a body never touches its ancestors or
// descendants (a car's pickup radius on a child does not hit the car). A body is in the world while
// its object is active in the hierarchy; deactivating takes it out at once (removals asked for while
// Box2D is stepping wait for the step to end), activating puts it back at the object's current pose,
// keeping the velocity it had.
//
// Each step: every body takes its transform's world pose (objects moved by transform writes, by a
// moving parent, by MovePosition), Box2D steps (8 velocity, 3 position iterations), dynamic and
// kinematic bodies write their pose back to their transforms, bodies below them follow, and then the
// overlaps are found and their notifications delivered.
//
// Contacts. Two shapes of different bodies are in contact while they overlap at the end of a step
// (within Box2D's polygon skin, 0.01 per polygon) and their layers collide. Any kind of body meets any
// other, moved in any way. A pair with a trigger reports onTriggerEnter on its first step, onTriggerStay
// on each following step (to the components that hear stays: Component::hearsTriggerStay) and
// onTriggerExit once when it ends; a pair of solids reports
// onCollisionEnter and onCollisionExit and only pushes where one body is dynamic. Each shape pair is
// its own contact: an object with two shapes over one trigger hears two enters. Notifications go to
// every enabled component of both objects, after the step, from a queue. Handlers may activate,
// deactivate, move, spawn and destroy; what they change is seen by the next step, except:
//   - A shape leaving the world (object deactivated, shape disabled or rebuilt) ends its contacts at
//     once and both objects are told exit; like every notification that reaches only an object active
//     when it is delivered, so an object that left by deactivation hears nothing (as in Unity), while
//     the one it touched hears exit in the same drain, or after the next step if it left between steps.
//   - An enter or stay still queued for a pair that ended is dropped, and then that side hears no exit
//     either: every enter heard is matched by one exit.
//   - A destroyed object is never mentioned again; pending notes about it are dropped.
// Contacts are tested at the end of each step, so a shape that crosses another within one step (more
// than their sizes in 0.02 s) is missed; Box2D's continuous collision still stops dynamic bodies.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/math.h"

namespace platform {

class Scene;
class SceneObject;
class Rigidbody;
class Shape;

struct PhysicsStats {
  int bodies = 0;           // bodies in the world (active objects with physics)
  int solverBodies = 0;     // of which Box2D holds (dynamic, or with a solid shape)
  int shapes = 0;           // shapes in the world
  int contacts = 0;         // overlapping shape pairs after the last step, triggers and solids
  int triggerContacts = 0;  // of which at least one shape is a trigger
};

class PhysicsWorld {
 public:
  static constexpr int kLayerCount = 32;
  static constexpr std::uint32_t kAllLayers = 0xffffffffu;
  static constexpr int kVelocityIterations = 8;
  static constexpr int kPositionIterations = 3;

  explicit PhysicsWorld(Scene& scene);
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;
  ~PhysicsWorld();

  // One fixed step: transforms in, Box2D, poses out, contacts found and delivered.
  void step(float dt);

  // Zero by default: the road is seen from above.
  void setGravity(Vec2 gravity);
  Vec2 gravity() const;

  // Which layers (SceneObject::layer, 0..31) meet: both for pushing and for notifications. Every pair
  // of layers meets until told otherwise.
  void setLayersCollide(int a, int b, bool collide);
  bool layersCollide(int a, int b) const;

  // Objects whose shapes (triggers included) contain the point or touch the circle, each once, on the
  // layers of the mask (bit n for layer n). Positions are the transforms' current ones. The forms with
  // `out` reuse the caller's vector, so a query each frame costs no allocation.
  std::vector<SceneObject*> overlapPoint(Vec2 point, std::uint32_t layerMask = kAllLayers);
  std::vector<SceneObject*> overlapCircle(Vec2 center, float radius, std::uint32_t layerMask = kAllLayers);
  void overlapPoint(Vec2 point, std::vector<SceneObject*>& out, std::uint32_t layerMask = kAllLayers);
  void overlapCircle(Vec2 center, float radius, std::vector<SceneObject*>& out, std::uint32_t layerMask = kAllLayers);

  PhysicsStats stats() const;

  struct Body;  // one object's body; opaque outside the physics module
  struct State;
  // The motion of a body the world moves itself rather than Box2D (a kinematic body with no solid
  // shape): kept with the body, where each step reads it, and reached from its Rigidbody.
  struct Motion {
    Vec2 velocity{};
    float spin = 0;  // radians per second, as Box2D keeps it
  };

 private:
  friend class Rigidbody;
  friend class Shape;

  // Called by the components' hooks.
  void attach(Rigidbody& rb);
  void attach(Shape& shape);
  void detach(Rigidbody& rb);
  void detach(Shape& shape);
  void refresh(Body& body);
  void rebuild(Shape& shape);
  void applyBodySettings(Rigidbody& rb);
  void markMoving(Rigidbody& rb);  // MovePosition / MoveRotation waits for the next step

  std::unique_ptr<State> s_;
};

}  // namespace platform
