// Immediate-mode drawing for developer overlays (frame times, state dumps), called from a component's
// onGui(). Rects are screen pixels with y down, x and y the top-left corner. Everything draws through
// the RenderSystem's painter, and only on frames that are drawn: on a headless frame with nothing to
// draw these calls cost a lookup and do nothing.
//
//   void onGui() override { platform::Gui::Label({8, 8, 400, 32}, fpsText_); }
#pragma once

#include <string_view>

#include "platform/core/math.h"
#include "platform/render/painter.h"

namespace platform {

class Scene;

class Gui {
 public:
  // Small white text with a dark outline, from the top-left: readable over any part of the game.
  static TextStyle labelStyle();

  // The scene of the most recent engine (its UiSystem sets it); use the Scene overloads when several
  // engines live at once.
  static void Label(Rect rect, std::string_view text) { Label(rect, text, labelStyle()); }
  static void Label(Rect rect, std::string_view text, const TextStyle& style);
  static void Box(Rect rect, Color color);

  static void Label(Scene& scene, Rect rect, std::string_view text, const TextStyle& style = labelStyle());
  static void Box(Scene& scene, Rect rect, Color color);

  // The painter when this frame is being drawn, else null.
  static Painter* painter(Scene& scene);

 private:
  static Scene* current_;
  friend class UiSystem;
};

}  // namespace platform
