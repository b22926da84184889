/*
 * Scales the circle's offset and radius.
 */
#include "platform/physics/circle_shape.h"

#include <algorithm>
#include <cmath>

namespace platform {

void CircleShape::geometry(ShapeGeometry& out, Vec2 scale) const {
  out.circle = true;
  out.center = {offset.x * scale.x, offset.y * scale.y};
  // Mirroring cannot turn it negative: radius 0.5 at scale (-3, 2) gives 1.5.
  out.radius = radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
}

}  // namespace platform
