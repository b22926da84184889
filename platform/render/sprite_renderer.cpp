/*
 * Works out the world-space rectangle a sprite covers by posing its four corners with the object's
 * scale, rotation and position.
 */
#include "platform/render/sprite_renderer.h"

#include "platform/core/scene_object.h"
#include "platform/core/transform.h"

namespace platform {

Rect SpriteRenderer::bounds() const {
  Vec2 size = drawSize();
  if (!sprite && size.x <= 0) {
    Vec3 p = transform().position();
    return {p.x, p.y, 0, 0};
  }
  Vec2 pivot = sprite ? sprite->pivot : Vec2{0.5f, 0.5f};
  Vec3 s = transform().lossyScale();
  Quat q = transform().rotation();
  Vec3 origin = transform().position();
  // Corners are measured from the pivot, so rotation turns about it: size 2x1 with a centred pivot
  // spans -1..1 by -0.5..0.5, and a quarter turn makes it 1 wide, 2 tall.
  float x0 = -pivot.x * size.x, x1 = (1 - pivot.x) * size.x;
  float y0 = -pivot.y * size.y, y1 = (1 - pivot.y) * size.y;
  float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
  for (Vec2 c : {Vec2{x0, y0}, Vec2{x1, y0}, Vec2{x0, y1}, Vec2{x1, y1}}) {
    Vec3 w = origin + q.rotate(Vec3{c.x * s.x, c.y * s.y, 0});
    minX = std::min(minX, w.x);
    maxX = std::max(maxX, w.x);
    minY = std::min(minY, w.y);
    maxY = std::max(maxY, w.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace platform
