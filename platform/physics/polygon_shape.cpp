/*
 * Builds the outline by adding the offset to each point before scaling, so the offset scales too.
 */
#include "platform/physics/polygon_shape.h"

#include <algorithm>

namespace platform {

void PolygonShape::geometry(ShapeGeometry& out, Vec2 scale) const {
  out.circle = false;
  out.count = static_cast<int>(points.size());
  // The count stays uncut: 9 points report 9 but copy 8, keeping the array in bounds.
  const int kept = std::min(out.count, ShapeGeometry::kMaxPoints);
  for (int i = 0; i < kept; ++i) {
    const Vec2 p = points[static_cast<std::size_t>(i)] + offset;
    out.points[static_cast<std::size_t>(i)] = {p.x * scale.x, p.y * scale.y};
  }
}

}  // namespace platform
