// Where a UI object sits inside its parent's rect, the way layout tools have long done it: anchors
// (0..1 of the parent's rect), a pivot (0..1 of the object's own rect), the pivot's offset from the
// anchors' reference point, and the size beyond the anchors' span. Canvas units are reference pixels
// with y up. An object under a canvas with no RectLayout takes its parent's whole rect.
//
//   panel->setRect({0, 0}, {1, 1}, {0, 0}, {-80, -80});       // the parent's rect, 40 in on each side
//   icon->place({1, 0}, {-40, 40}, {160, 160});                // 160 square, 40 in from the lower-right
//   overlay->stretch();                                         // exactly the parent's rect
#pragma once

#include "platform/core/math.h"
#include "platform/ui/ui_component.h"

namespace platform {

class RectLayout : public UiComponent {
 public:
  UiKind uiKind() const override { return UiKind::RectLayout; }

  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0};
  Vec2 sizeDelta{100, 100};

  RectLayout& setRect(Vec2 anchorMin, Vec2 anchorMax, Vec2 anchoredPosition, Vec2 sizeDelta, Vec2 pivot = {0.5f, 0.5f});
  // Anchored at one point of the parent; the pivot sits at that same point of the object, so
  // `position` is the gap from the parent's matching corner or edge.
  RectLayout& place(Vec2 anchor, Vec2 position, Vec2 size) { return place(anchor, position, size, anchor); }
  RectLayout& place(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivot);
  // Fills the parent's rect, inset by the given margins (negative margins grow past it).
  RectLayout& stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

  // The corners' offsets from their anchors (lower-left and upper-right), as an editor shows them.
  Vec2 offsetMin() const;
  Vec2 offsetMax() const;
  void setOffsetMin(Vec2 v);
  void setOffsetMax(Vec2 v);

  // This object's rect inside a parent rect given in the same space.
  Rect localRectIn(const Rect& parent) const;
  // The rect in canvas units (y up, from the canvas's lower-left), worked out now from the parents.
  // An object under no canvas reports its rect inside an empty parent.
  Rect rect() const;
  Rect screenRect() const;  // screen pixels, y down, x and y the top-left corner
  Vec2 size() const {
    Rect r = rect();
    return {r.w, r.h};
  }
};

}  // namespace platform
