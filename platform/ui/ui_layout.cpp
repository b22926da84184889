/*
 * Builds each object's mapping to canvas units by composing scales and offsets down the tree.
 * frameOf climbs recursively to the nearest Canvas, starts from that canvas's frame, then applies
 * childFrame once per object as the recursion unwinds, so a parent's frame is ready before its
 * child's.
 */
#include "platform/ui/ui_layout.h"

#include "platform/core/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_layout.h"

namespace platform {

Rect UiFrame::canvasRect() const {
  Vec2 a = toCanvas({local.x, local.y});
  Vec2 b = toCanvas({local.x + local.w, local.y + local.h});
  // A negative scale mirrors the rect; report it the right way round so hit tests still work.
  float x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
  float y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
  return {x0, y0, x1 - x0, y1 - y0};
}

UiFrame canvasFrame(const Canvas& canvas) {
  Vec2 s = canvas.size();
  return {{0, 0, s.x, s.y}, {1, 1}, {0, 0}};
}

UiFrame childFrame(const UiFrame& parent, const RectLayout* layout, const Transform& transform) {
  UiFrame f;
  Vec2 pivot{0.5f, 0.5f};
  if (layout) {
    f.local = layout->localRectIn(parent.local);
    pivot = layout->pivot;
  } else {
    f.local = parent.local;
  }
  Vec2 p{f.local.x + f.local.w * pivot.x, f.local.y + f.local.h * pivot.y};
  Vec2 lp = transform.localPosition.xy();
  Vec2 s{transform.localScale.x, transform.localScale.y};
  // canvas(x) = parent(p + lp + s * (x - p))
  f.scale = {parent.scale.x * s.x, parent.scale.y * s.y};
  // With p.x = 50, lp.x = 10, s.x = 2 and an unscaled parent, the offset is 50 + 10 - 100 = -40;
  // the pivot then lands at -40 + 2 * 50 = 60, shifted by lp alone.
  f.offset = {parent.offset.x + parent.scale.x * (p.x + lp.x - s.x * p.x),
              parent.offset.y + parent.scale.y * (p.y + lp.y - s.y * p.y)};
  return f;
}

bool frameOf(const SceneObject& object, UiFrame& out, const Canvas** canvas) {
  // Checked before the parent, so a nested canvas ignores its ancestors' frames.
  if (const Canvas* c = object.get<Canvas>()) {
    out = canvasFrame(*c);
    if (canvas) *canvas = c;
    return true;
  }
  const SceneObject* parent = object.parent();
  if (!parent) return false;
  UiFrame pf;
  if (!frameOf(*parent, pf, canvas)) return false;
  out = childFrame(pf, object.get<RectLayout>(), object.transform);
  return true;
}

}  // namespace platform
