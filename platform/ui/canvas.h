// The root of a UI tree: a full-screen area laid out in reference pixels (1080 x 1920, portrait)
// and scaled to the screen. Canvases draw in sortingOrder (then creation order); a canvas nested
// under another is drawn as its own full-screen canvas in that order.
//
// Scaling: by default the whole reference area always fits on the screen (the smaller of the two
// ratios wins), so on a wider shape the UI keeps the height of the screen and gains room at the
// sides, and on a taller phone it keeps the width and gains room above and below. Nothing designed
// for 1080 x 1920 is ever cut off and text never gets smaller than the screen allows.
#pragma once

#include "platform/core/math.h"
#include "platform/ui/ui_component.h"

namespace platform {

class UiSystem;

enum class CanvasScaleMode {
  Fit,                 // scale = min(width / refWidth, height / refHeight)
  MatchWidthOrHeight,  // log blend of the two ratios by matchWidthOrHeight (0 width, 1 height)
  ConstantPixelSize,   // scale = constantScaleFactor
};

class Canvas : public UiComponent {
 public:
  ~Canvas() override;
  UiKind uiKind() const override { return UiKind::Canvas; }

  Vec2 referenceResolution{1080, 1920};
  CanvasScaleMode scaleMode = CanvasScaleMode::Fit;
  float matchWidthOrHeight = 0.5f;
  float constantScaleFactor = 1;
  int sortingOrder = 0;

  // Screen pixels per canvas unit.
  float scaleFactor() const;
  // The canvas's size in canvas units (reference pixels); covers the whole screen.
  Vec2 size() const;
  Vec2 screenSize() const { return screen_; }
  // The UI system keeps this at the engine's screen size; a canvas on its own starts at the reference.
  void setScreenSize(int width, int height);

  // Screen pixels (y down, from the top-left) <-> canvas units (y up, from the lower-left).
  Vec2 screenToCanvas(Vec2 screen) const;
  Vec2 canvasToScreen(Vec2 canvas) const;
  Rect canvasRectToScreen(const Rect& canvas) const;  // result: x, y is the top-left corner
  Rect screenRectToCanvas(const Rect& screen) const;  // input: x, y is the top-left corner

  void onCreate() override;
  void onDestroy() override;

 private:
  void leaveSystem();
  Vec2 screen_{1080, 1920};
  UiSystem* system_ = nullptr;
  friend class UiSystem;
};

}  // namespace platform
