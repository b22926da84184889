/*
 * Scales the box's offset and size into four corners, leaving rotation out.
 */
#include "platform/physics/box_shape.h"

#include <cmath>

namespace platform {

void BoxShape::geometry(ShapeGeometry& out, Vec2 scale) const {
  const Vec2 c{offset.x * scale.x, offset.y * scale.y};
  // A mirrored scale keeps the half-width positive and the corners counter-clockwise: size 3 at
  // scale -2 gives 3.
  const float hx = 0.5f * size.x * std::fabs(scale.x);
  const float hy = 0.5f * size.y * std::fabs(scale.y);
  out.circle = false;
  out.count = 4;
  out.points[0] = {c.x - hx, c.y - hy};
  out.points[1] = {c.x + hx, c.y - hy};
  out.points[2] = {c.x + hx, c.y + hy};
  out.points[3] = {c.x - hx, c.y + hy};
}

}  // namespace platform
