// A convex outline of 3 to 8 points in the object's own axes (plus offset): wedges, boss parts.
// The convex hull of the points is what collides; an outline with no area is refused with a message.
#pragma once

#include <vector>

#include "platform/physics/shape.h"

namespace platform {

class PolygonShape : public Shape {
 public:
  PolygonShape() = default;
  explicit PolygonShape(std::vector<Vec2> points_) : points(std::move(points_)) {}

  std::vector<Vec2> points;

  void geometry(ShapeGeometry& out, Vec2 scale) const override;
  const char* kindName() const override { return "PolygonShape"; }
};

}  // namespace platform
