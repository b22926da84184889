// A picture the game draws: rasterised once from assets/sprites/<name>.svg at the resolution the
// window needs. 100 SVG user units are one world unit; the pivot is the picture's centre unless set.
#pragma once

#include <string>

#include "platform/core/math.h"

namespace platform {

struct Sprite {
  std::string name;          // the SVG's file stem: "car_1"
  Vec2 size{1, 1};           // world units (viewBox size / 100)
  Vec2 pivot{0.5f, 0.5f};    // normalised, from the lower-left corner
  Rect border{};             // 9-slice borders in user units (x=left, y=bottom, w=right, h=top); zero: none
  float detail = 0;          // user units per texel at the finest (a soft gradient); 0: as fine as drawn
  int id = -1;               // the render back end's handle; -1 until loaded
  bool placeholder = false;  // the file was missing or unreadable: drawn as a magenta square
  // Made ready ahead of need for every renderer that may show it (SpriteLibrary::setMadeAhead).
  bool madeAhead = true;
};

}  // namespace platform
