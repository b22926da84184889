// Reads what the game needs from an SVG's root element without rasterising it: its size in user
// units (the viewBox, else width and height), and the optional Lanefire attributes
//   data-border="left bottom right top"   9-slice borders in user units
//   data-pivot="x y"                      normalised pivot from the lower-left corner
//   data-detail="n"                       nothing finer than n user units (a soft gradient):
//                                         never made at more than one texel per n units
#pragma once

#include <optional>
#include <string_view>

#include "platform/core/math.h"

namespace platform {

struct SvgInfo {
  float width = 0;  // user units
  float height = 0;
  Rect border{};
  Vec2 pivot{0.5f, 0.5f};
  bool hasPivot = false;
  float detail = 0;  // user units per texel at the finest; 0: as fine as drawn
};

// nullopt if there is no <svg> element or it gives no positive size.
std::optional<SvgInfo> readSvgInfo(std::string_view document);

}  // namespace platform
