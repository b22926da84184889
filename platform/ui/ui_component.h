// What every UI component shares: a kind the UI system reads with one cast per component when it
// walks a canvas each frame, and what a widget needs to draw itself. Not a component by itself.
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace platform {

class Painter;

enum class UiKind { Canvas, RectLayout, Image, Text, Button, ScrollView, Mask, CanvasGroup };

// Where and how a widget draws this frame, worked out by the UI system's layout pass.
struct UiDrawArgs {
  Rect screen;           // the object's rect in screen pixels, y down (x, y is the top-left corner)
  float alpha = 1;       // product of the enclosing CanvasGroups' alpha
  float pixelScale = 1;  // screen pixels per reference pixel (canvas scale times the objects' scale)
  float degrees = 0;     // clockwise on screen, from the objects' rotation about z
};

class UiComponent : public Component {
 public:
  UiComponent() { ++generation_; }
  ~UiComponent() override { ++generation_; }
  virtual UiKind uiKind() const = 0;

  // Changes whenever a UI component is made or destroyed anywhere: while it stays the same, the
  // UI system reuses what it found on each object last frame instead of looking again.
  static std::uint64_t generation() { return generation_; }

 private:
  static inline std::uint64_t generation_ = 0;
};

}  // namespace platform
