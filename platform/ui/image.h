// A UI picture or plain coloured rect, with optional fill (horizontal, vertical or radial) for bars
// and timers. Content lives in public fields.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/sprite.h"

namespace platform {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Component {
 public:
  const Sprite* sprite = nullptr;  // null: a plain rect of `color`
  Color color = Color::white();
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1;            // 0..1, used when type is Filled
  bool fillClockwise = true;       // radial fills
  bool fillFromEnd = false;        // horizontal: from the right; vertical: from the top
  bool preserveAspect = false;
  bool raycastTarget = true;       // takes part in hit tests (isPointerOverUi, buttons)
};

}  // namespace platform
