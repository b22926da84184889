// A horizontal slider for a value from 0 to 1: a finger (or the mouse) that goes down on it sets the
// value where it stands along the track and drags it from there; with the keyboard's or the pad's
// focus on it, Left and Right step it (UiSystem::navigate hands them over). It sits on an object
// with a Button, which takes the focus and the touch like any button, and it keeps a fill image and
// a handle in step with the value.
#pragma once

#include <functional>

#include "platform/core/component.h"

namespace platform {

class Button;
class Image;
class RectLayout;

class Slider : public Component {
 public:
  Image* fill = nullptr;                 // a Filled image: its fillAmount is the value
  RectLayout* handle = nullptr;          // anchored along the track at the value
  float step = 0.1f;                     // one press of Left or Right
  std::function<void(float)> onChanged;  // the value after each change a player makes

  float value() const { return value_; }
  // Sets the value (clamped to 0..1) and the fill and handle, without telling onChanged: for the
  // game to show a value it already has.
  void show(float value);
  // A player's change: sets the value and tells onChanged when it moved.
  void set(float value);
  // Left (-1) or Right (+1) with the focus on the slider. Steps land on whole steps, so a value
  // dragged to 0.37 goes to 0.4 or 0.3.
  void stepBy(int direction);

  void onFrame() override;
  void onDeactivate() override { finger_ = kNoFinger; }

 private:
  static constexpr int kNoFinger = -1000;
  float value_ = 1;
  int finger_ = kNoFinger;  // the finger dragging it
};

}  // namespace platform
