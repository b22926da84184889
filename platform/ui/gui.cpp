/*
 * Draws text and filled boxes at once through the scene's painter, dropping the call when the
 * scene has no RenderSystem or it is not drawing. The overloads without a scene forward to the
 * ones with it, passing current_, and do nothing while that is null.
 */
#include "platform/ui/gui.h"

#include "platform/core/scene.h"
#include "platform/render/render_system.h"

namespace platform {

TextStyle Gui::labelStyle() {
  TextStyle s;
  s.pixelSize = 18;
  s.color = Color::white();
  s.bold = false;
  s.alignX = 0;
  s.alignY = 0;
  s.wrap = true;
  s.outlineColor = {0, 0, 0, 0.85f};
  s.outlineWidth = 1;
  return s;
}

Painter* Gui::painter(Scene& scene) {
  RenderSystem* render = scene.service<RenderSystem>();
  // Callers must check for null before they draw.
  return render && render->drawing() ? &render->painter() : nullptr;
}

void Gui::Label(Scene& scene, Rect rect, std::string_view text, const TextStyle& style) {
  if (Painter* p = painter(scene)) p->drawText(text, rect, style);
}

void Gui::Box(Scene& scene, Rect rect, Color color) {
  if (Painter* p = painter(scene)) p->fillRect(rect, color);
}

void Gui::Label(Rect rect, std::string_view text, const TextStyle& style) {
  if (current_) Label(*current_, rect, text, style);
}

void Gui::Box(Rect rect, Color color) {
  if (current_) Box(*current_, rect, color);
}

}  // namespace platform
