// A curve of one float over another, through keys joined by straight lines and held flat past the
// first and last key. The spawner's start-of-run pressure is drawn with one.
#pragma once

#include <vector>

#include "platform/core/math.h"

namespace game {

struct Curve {
  std::vector<platform::Vec2> keys;  // (t, value), t rising

  float Evaluate(float t) const {
    if (keys.empty()) return 0;
    if (t <= keys.front().x) return keys.front().y;
    for (std::size_t i = 1; i < keys.size(); ++i) {
      const platform::Vec2 a = keys[i - 1];
      const platform::Vec2 b = keys[i];
      if (t <= b.x) return b.x > a.x ? a.y + (b.y - a.y) * (t - a.x) / (b.x - a.x) : b.y;
    }
    return keys.back().y;
  }
};

}  // namespace game
