// The base of the shapes (BoxShape, CircleShape, PolygonShape): what they share and how they join
// their object's body. Fields are read when the shape enters the world, together with the object's
// world scale; after changing them on a shape already in the world, call rebuild().
#pragma once

#include <array>
#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/physics/physics_world.h"

class b2Fixture;

namespace platform {

// A shape's outline in its body's frame (offset and scale applied), ready to hand to the solver.
struct ShapeGeometry {
  static constexpr int kMaxPoints = 8;
  bool circle = false;
  Vec2 center{};  // circle
  float radius = 0;
  std::array<Vec2, kMaxPoints> points{};  // polygon
  int count = 0;                          // points asked for; more than kMaxPoints is refused
};

class Shape : public Component {
 public:
  // A trigger pushes nothing and reports onTrigger*; a solid reports onCollision* and pushes where
  // one body is dynamic.
  bool isTrigger = false;
  Vec2 offset{};  // in the object's own axes, scaled with it
  float friction = 0.4f;
  float bounciness = 0;

  // Takes the fields and the object's scale again. Contacts the shape had end (exit) and begin anew.
  void rebuild();
  bool inWorld() const { return inWorld_; }

  // The outline for a given world scale of the object.
  virtual void geometry(ShapeGeometry& out, Vec2 scale) const = 0;
  virtual const char* kindName() const = 0;

  void onCreate() override;
  void onActivate() override;
  void onDeactivate() override;
  void onDestroy() override;

 private:
  friend class PhysicsWorld;
  PhysicsWorld* world_ = nullptr;
  PhysicsWorld::Body* record_ = nullptr;
  b2Fixture* fixture_ = nullptr;  // solids only: triggers push nothing, so Box2D never sees them
  std::uint32_t slot_ = 0;        // valid while inWorld_
  bool inWorld_ = false;
  bool refused_ = false;  // its outline could not be built; said once, tried again on rebuild()
};

}  // namespace platform
