// A circle around the object's position plus offset: bullets, coins, pickup radii. Under a scale that
// differs per axis the larger one sets the radius.
#pragma once

#include "platform/physics/shape.h"

namespace platform {

class CircleShape : public Shape {
 public:
  CircleShape() = default;
  explicit CircleShape(float radius_) : radius(radius_) {}

  float radius = 0.5f;

  void geometry(ShapeGeometry& out, Vec2 scale) const override;
  const char* kindName() const override { return "CircleShape"; }
};

}  // namespace platform
