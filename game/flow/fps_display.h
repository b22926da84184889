// A frame-time and frame-rate read-out for developers, across the top of the screen in green. It
// keeps measuring all along and shows only when asked: F3 switches it on and off.
#pragma once

#include "platform/core/component.h"

namespace game {

class FPSDisplay : public platform::Component {
 public:
  float deltaTime = 0;  // smoothed real frame time, seconds
  bool shown = false;

  // "16.7 ms (60 fps)": the read-out's text, written into `out` (at least 32 bytes).
  static void Format(float deltaTime, char* out, int size);

  void onFrame() override;
  void onGui() override;
};

}  // namespace game
