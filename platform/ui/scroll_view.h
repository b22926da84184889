// A vertical list taller than its window: the content (a child with a RectLayout, usually anchored to
// the viewport's top) slides up and down under a dragging finger, stays within its ends (clamped,
// no rubber band), and with inertia glides on after a flick. A press that starts on a button inside
// the list and then drags scrolls the list instead of clicking. Runs on real time, so it works while
// the game is paused.
#pragma once

#include "platform/ui/ui_component.h"

namespace platform {

class SceneObject;

class ScrollView : public UiComponent {
 public:
  UiKind uiKind() const override { return UiKind::ScrollView; }

  SceneObject* content = nullptr;   // what moves; moved through its RectLayout (else its transform)
  SceneObject* viewport = nullptr;  // the window it shows through; null: this object's rect
  bool inertia = true;
  float decelerationRate = 0.135f;  // share of the glide's speed left after one second

  // 1: the content's top shows at the viewport's top; 0: its bottom at the viewport's bottom.
  // Content no taller than the viewport sits at the top and reads 1.
  float verticalNormalizedPosition() const;
  void setVerticalNormalizedPosition(float value);  // clamped to 0..1; stops any glide
  float velocity() const { return velocity_; }      // canvas units per second, positive: content up
  bool dragging() const { return dragging_; }
  void stopMovement() { velocity_ = 0; }
  // Moves the content by canvas units (positive: up), kept between its ends; stops any glide. The
  // UI scrolls a focused row into view with it.
  void scrollBy(float canvasDy) {
    velocity_ = 0;
    move(canvasDy);
  }

  // ---- driven by the UI system ----
  void beginDrag();
  void dragBy(float canvasDy, float dt);  // canvas units, positive: the finger went up
  void endDrag();

  void onLateFrame() override;
  void onDeactivate() override;

 private:
  struct Extent {
    float gap = 0;     // how far the content's top stands above the viewport's top
    float hidden = 0;  // how much of the content does not fit
  };
  bool measure(Extent& e) const;
  // Moves the content by dy canvas units (positive: up), then keeps it between its ends.
  // False when an end stopped it.
  bool move(float dy);

  float velocity_ = 0;
  bool dragging_ = false;
};

}  // namespace platform
