// Fitting the game's picture into a window of another shape: the largest rectangle of the game's
// aspect that fits, centred, with black bars on the two sides that are left over.
#pragma once

#include <algorithm>
#include <cmath>

namespace platform {

struct Letterbox {
  int x = 0, y = 0, w = 1, h = 1;  // the picture inside the window, pixels
  bool contains(float px, float py) const { return px >= x && py >= y && px < x + w && py < y + h; }
};

// aspect = width / height of the game's picture (9:16 portrait is 0.5625).
inline Letterbox fitLetterbox(int windowW, int windowH, float aspect) {
  windowW = std::max(1, windowW);
  windowH = std::max(1, windowH);
  Letterbox b;
  if (static_cast<float>(windowW) / static_cast<float>(windowH) > aspect) {
    b.h = windowH;  // wider than the game: bars left and right
    b.w = std::clamp(static_cast<int>(std::lround(windowH * aspect)), 1, windowW);
  } else {
    b.w = windowW;  // taller: bars above and below
    b.h = std::clamp(static_cast<int>(std::lround(windowW / aspect)), 1, windowH);
  }
  b.x = (windowW - b.w) / 2;
  b.y = (windowH - b.h) / 2;
  return b;
}

}  // namespace platform
