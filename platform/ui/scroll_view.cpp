#include "platform/ui/scroll_view.h"

#include <cmath>

#include "platform/core/scene.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/ui_layout.h"

namespace platform {

bool ScrollView::measure(Extent& e) const {
  if (!content) return false;
  UiFrame vf, cf;
  if (!frameOf(viewport ? *viewport : object(), vf) || !frameOf(*content, cf)) return false;
  Rect v = vf.canvasRect(), c = cf.canvasRect();
  e.gap = (c.y + c.h) - (v.y + v.h);
  e.hidden = std::max(0.0f, c.h - v.h);
  return true;
}

bool ScrollView::move(float dy) {
  Extent e;
  if (!measure(e)) return false;
  float gap = e.gap + dy;
  float clamped = clamp(gap, 0.0f, e.hidden);
  float shift = clamped - e.gap;
  if (shift != 0) {
    // Canvas units to the content's own layout units: its parent's scale.
    UiFrame pf;
    float sy = 1;
    if (const SceneObject* parent = content->parent(); parent && frameOf(*parent, pf) && pf.scale.y != 0)
      sy = pf.scale.y;
    if (RectLayout* l = content->get<RectLayout>())
      l->anchoredPosition.y += shift / sy;
    else
      content->transform.localPosition.y += shift / sy;
  }
  return clamped == gap;
}

float ScrollView::verticalNormalizedPosition() const {
  Extent e;
  if (!measure(e) || e.hidden <= 0) return 1;
  return clamp01(1 - e.gap / e.hidden);
}

void ScrollView::setVerticalNormalizedPosition(float value) {
  velocity_ = 0;
  Extent e;
  if (!measure(e)) return;
  move((1 - clamp01(value)) * e.hidden - e.gap);
}

void ScrollView::beginDrag() {
  dragging_ = true;
  velocity_ = 0;
}

void ScrollView::dragBy(float dy, float dt) {
  if (!move(dy)) {
    velocity_ = 0;  // held against an end: no flick from there
    return;
  }
  if (dt > 0) {
    // Smoothed over about a tenth of a second, so the flick's speed is the finger's recent speed,
    // not the last frame's jitter, and a finger that stops before lifting stops the glide.
    float v = dy / dt;
    velocity_ = lerp(velocity_, v, std::min(1.0f, dt * 10));
  }
}

void ScrollView::endDrag() {
  dragging_ = false;
  if (!inertia) velocity_ = 0;
}

void ScrollView::onDeactivate() {
  dragging_ = false;
  velocity_ = 0;
}

void ScrollView::onLateFrame() {
  if (dragging_) return;
  float dt = scene().time().unscaledFrameTime;
  if (inertia && std::fabs(velocity_) > 1 && dt > 0) {
    if (!move(velocity_ * dt)) velocity_ = 0;
    velocity_ *= std::pow(decelerationRate, dt);
    if (std::fabs(velocity_) <= 1) velocity_ = 0;
  } else {
    velocity_ = 0;
    move(0);  // the content may have grown or shrunk: keep it between its ends
  }
}

}  // namespace platform
