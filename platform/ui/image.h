// A UI picture or plain coloured rect, with optional fill (horizontal, vertical or radial) for bars
// and timers. Content lives in public fields.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/sprite.h"
#include "platform/ui/ui_component.h"

namespace platform {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Where a radial fill starts; it sweeps clockwise on screen from there unless fillClockwise is false.
enum class FillOrigin360 { Top, Right, Bottom, Left };

class Image : public UiComponent {
 public:
  UiKind uiKind() const override { return UiKind::Image; }

  const Sprite* sprite = nullptr;  // null: a plain rect of `color`
  Color color = Color::white();
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1;       // 0..1, used when type is Filled
  bool fillClockwise = true;  // radial fills
  bool fillFromEnd = false;   // horizontal: from the right; vertical: from the top
  bool preserveAspect = false;
  bool raycastTarget = true;                         // takes part in hit tests (isPointerOverUi, buttons)
  FillOrigin360 fillOrigin360 = FillOrigin360::Top;  // a clock face: timers start at twelve
  // Sliced borders are drawn at (sprite border in reference pixels) x canvas scale x this.
  float pixelsPerUnitMultiplier = 1;

  // The colour as drawn: `color` times the tint of a Button that targets this image.
  Color drawColor() const { return color * tint_; }
  void draw(Painter& painter, const UiDrawArgs& args) const;

 private:
  Color tint_ = Color::white();
  friend class Button;
};

}  // namespace platform
