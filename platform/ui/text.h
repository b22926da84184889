// A UI text: a UTF-8 string drawn with the game's font inside its rect (see RectLayout).
// Content lives in public fields so game code and tests read and write it directly.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/ui/ui_component.h"

namespace platform {

struct TextStyle;

enum class TextAlign {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

class Text : public UiComponent {
 public:
  UiKind uiKind() const override { return UiKind::Text; }

  std::string text;
  float fontSize = 48;  // reference pixels (canvas of 1080x1920)
  Color color = Color::white();
  TextAlign alignment = TextAlign::MiddleCenter;
  bool wrap = true;  // wrap at the rect's width; '\n' always breaks
  bool bold = true;
  bool bestFit = false;  // shrink (down to minFontSize) until the text fits its rect
  float minFontSize = 16;
  Color outlineColor = Color::clear();  // alpha 0: no outline
  float outlineWidth = 0;               // reference pixels
  // Labels let touches through to what lies under them unless asked otherwise.
  bool raycastTarget = false;
  // An animated scale of the text's own object (a banner's pop) stretches the glyphs made at its
  // scale of 1, rather than making glyphs of every size the animation passes through: one set of
  // glyphs for the whole animation, a little soft while drawn larger.
  bool scaleAsPicture = false;

  Color drawColor() const { return color * tint_; }
  // The style this text is drawn with at a scale of `pixelScale` screen pixels per reference pixel
  // (before best fit).
  TextStyle style(float pixelScale, float alpha = 1) const;
  void draw(Painter& painter, const UiDrawArgs& args) const;
  // The pixel size the last draw used (best fit included); 0 before the first draw.
  float drawnPixelSize() const { return drawnSize_; }

 private:
  float fitPixelSize(Painter& painter, const Rect& r, const TextStyle& style) const;

  Color tint_ = Color::white();
  // Best fit measures the text several times; the answer is kept until the text, its rect or its
  // sizes change, so a steady label costs nothing per frame.
  mutable std::size_t fitHash_ = 0;  // of the text: a copy would allocate when a label first shows
  mutable float fitW_ = -1, fitH_ = -1, fitMax_ = -1, fitMin_ = -1;
  mutable float fitResult_ = 0;
  mutable float drawnSize_ = 0;
  friend class Button;
};

}  // namespace platform
