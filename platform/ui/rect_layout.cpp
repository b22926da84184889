/*
 * Turns anchors, pivot, position and size into a rect, and works those fields out from margins or
 * corner offsets. The formula lives in localRectIn; the offsets, and the rects of objects for
 * which frameOf fails, come from running it on an empty parent. The setters only write fields, and
 * nothing is cached here.
 */
#include "platform/ui/rect_layout.h"

#include "platform/core/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_layout.h"

namespace platform {

RectLayout& RectLayout::setRect(Vec2 aMin, Vec2 aMax, Vec2 position, Vec2 delta, Vec2 p) {
  anchorMin = aMin;
  anchorMax = aMax;
  anchoredPosition = position;
  sizeDelta = delta;
  pivot = p;
  return *this;
}

RectLayout& RectLayout::place(Vec2 anchor, Vec2 position, Vec2 size, Vec2 p) {
  return setRect(anchor, anchor, position, size, p);
}

RectLayout& RectLayout::stretch(float left, float bottom, float right, float top) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  sizeDelta = {-(left + right), -(bottom + top)};
  // Solved for the current pivot, so set the pivot first. With left 40, right 20 and pivot 0.5 the
  // position is 10 and the size delta -60: in a parent 1000 wide, the pivot lands at 510, the
  // width is 940 and the left edge 510 - 470 = 40.
  anchoredPosition = {left * (1 - pivot.x) - right * pivot.x, bottom * (1 - pivot.y) - top * pivot.y};
  return *this;
}

Rect RectLayout::localRectIn(const Rect& parent) const {
  Vec2 pmin{parent.x, parent.y};
  Vec2 psize{parent.w, parent.h};
  Vec2 amin{pmin.x + anchorMin.x * psize.x, pmin.y + anchorMin.y * psize.y};
  Vec2 amax{pmin.x + anchorMax.x * psize.x, pmin.y + anchorMax.y * psize.y};
  Vec2 size = amax - amin + sizeDelta;
  Vec2 ref{lerp(amin.x, amax.x, pivot.x), lerp(amin.y, amax.y, pivot.y)};
  Vec2 at = ref + anchoredPosition;
  return {at.x - size.x * pivot.x, at.y - size.y * pivot.y, size.x, size.y};
}

// With the parent's rect r: lower-left = r.min + anchorMin * r.size + offsetMin, and so on. The
// offsets do not depend on r, so an empty parent gives them directly.
Vec2 RectLayout::offsetMin() const {
  Rect l = localRectIn({0, 0, 0, 0});
  return {l.x, l.y};
}

Vec2 RectLayout::offsetMax() const {
  Rect l = localRectIn({0, 0, 0, 0});
  return {l.x + l.w, l.y + l.h};
}

void RectLayout::setOffsetMin(Vec2 v) {
  Vec2 d = v - offsetMin();
  sizeDelta -= d;
  // Moves the pivot point by its share, so the upper-right corner stays put. With pivot 0.25 and d
  // 8, the size loses 8 and the position gains 6: the left edge moves 8, the right edge 0.
  anchoredPosition += Vec2{d.x * (1 - pivot.x), d.y * (1 - pivot.y)};
}

void RectLayout::setOffsetMax(Vec2 v) {
  Vec2 d = v - offsetMax();
  sizeDelta += d;
  anchoredPosition += Vec2{d.x * pivot.x, d.y * pivot.y};
}

Rect RectLayout::rect() const {
  UiFrame f;
  if (!frameOf(object(), f)) return localRectIn({0, 0, 0, 0});
  return f.canvasRect();
}

Rect RectLayout::screenRect() const {
  UiFrame f;
  const Canvas* canvas = nullptr;
  if (!frameOf(object(), f, &canvas)) return localRectIn({0, 0, 0, 0});
  return canvas->canvasRectToScreen(f.canvasRect());
}

}  // namespace platform
