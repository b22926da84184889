/*
 * Holds a value from 0 to 1 that one finger at a time can drag. Each frame onFrame claims a finger
 * that begins on this object's interactable button, follows it by fingerId and maps its x across
 * the layout's screen rect. Dragging and stepBy both go through set(), which reports a change only
 * after show() has updated the fill and handle.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/ui_system.h"

namespace platform {

void Slider::show(float value) {
  // NaN would pass through the clamp, so non-finite input becomes 0 first.
  value_ = std::clamp(std::isfinite(value) ? value : 0.0f, 0.0f, 1.0f);
  if (fill) fill->fillAmount = value_;
  if (handle) handle->anchorMin.x = handle->anchorMax.x = value_;
}

void Slider::set(float value) {
  const float before = value_;
  show(value);
  if (value_ != before && onChanged) onChanged(value_);
}

void Slider::stepBy(int direction) {
  if (step <= 0 || direction == 0) return;
  // Whole steps from 0; a value between two steps goes to the next one in the direction pressed.
  const float at = value_ / step;
  // The slack counts 2.9999 steps as 3, so Right goes on to 4 instead of stopping at 3.
  const float target = direction > 0 ? std::floor(at + 1e-3f) + 1 : std::ceil(at - 1e-3f) - 1;
  set(target * step);
}

void Slider::onFrame() {
  const Input* input = scene().service<Input>();
  const UiSystem* ui = scene().service<UiSystem>();
  const RectLayout* layout = object().get<RectLayout>();
  const Button* button = object().get<Button>();
  if (!input || !ui || !layout || !button) return;
  for (const Touch& t : input->touches()) {
    if (finger_ == kNoFinger && t.phase == TouchPhase::Began && ui->buttonAt(t.position) == button &&
        button->isInteractable())
      finger_ = t.fingerId;
    if (t.fingerId != finger_) continue;
    if (t.phase == TouchPhase::Canceled) {
      finger_ = kNoFinger;
      continue;
    }
    const Rect r = layout->screenRect();
    if (r.w > 0) set((t.position.x - r.x) / r.w);
    // Released after set(), so the lift position still counts.
    if (t.phase == TouchPhase::Ended) finger_ = kNoFinger;
  }
}

}  // namespace platform
