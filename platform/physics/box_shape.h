// A rectangle centred on the object's position plus offset, turning with the object: cars, trucks,
// road pieces.
#pragma once

#include "platform/physics/shape.h"

namespace platform {

class BoxShape : public Shape {
 public:
  BoxShape() = default;
  explicit BoxShape(Vec2 size_) : size(size_) {}

  Vec2 size{1, 1};

  void geometry(ShapeGeometry& out, Vec2 scale) const override;
  const char* kindName() const override { return "BoxShape"; }
};

}  // namespace platform
