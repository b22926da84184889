// A UI text: a UTF-8 string drawn with the game's font inside its rect (see RectLayout).
// Content lives in public fields so game code and tests read and write it directly.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace platform {

enum class TextAlign { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text : public Component {
 public:
  std::string text;
  float fontSize = 48;  // reference pixels (canvas of 1080x1920)
  Color color = Color::white();
  TextAlign alignment = TextAlign::MiddleCenter;
  bool wrap = true;      // wrap at the rect's width; '\n' always breaks
  bool bold = true;
  bool bestFit = false;  // shrink (down to minFontSize) until the text fits its rect
  float minFontSize = 16;
  Color outlineColor = Color::clear();  // alpha 0: no outline
  float outlineWidth = 0;
};

}  // namespace platform
