// Text that lives in the world: floating score numbers, road signs, the demo's greetings. Drawn in
// the world pass at its object's position, sorted with the sprites by layer and order; it keeps its
// size in world units, so it zooms with the camera. It does not turn with its object.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace platform {

class WorldText : public Component {
 public:
  std::string text;
  float size = 0.5f;  // line height of the font, world units
  Color color = Color::white();
  bool bold = true;
  // Where the object's position sits on the text block: 0 left/bottom, 0.5 centre, 1 right/top.
  float alignX = 0.5f;
  float alignY = 0.5f;
  float maxWidth = 0;  // world units; wider lines wrap at spaces. 0: only '\n' breaks
  Color outlineColor = Color::clear();
  float outlineWidth = 0;  // world units
  int sortingLayer = 0;
  int sortingOrder = 0;
};

}  // namespace platform
