/*
 * Smooths the frame time on every frame, shown or not, so the figure is already settled when F3
 * brings the label up.
 */
#include "game/flow/fps_display.h"

#include <cstdio>

#include "platform/app/engine.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/ui/gui.h"

namespace game {

void FPSDisplay::Format(float dt, char* out, int size) {
  // Before the first frame there is no rate to speak of.
  const float fps = dt > 0 ? 1.0f / dt : 0.0f;
  std::snprintf(out, static_cast<std::size_t>(size), "%.1f ms (%.0f fps)", static_cast<double>(dt * 1000.0f),
                static_cast<double>(fps));
}

void FPSDisplay::onFrame() {
  // Each frame closes a tenth of the gap to the real time, unscaled so that slowed or stopped game
  // time does not distort it. Starting from 0, steady 16 ms frames give 1.6 ms, then 3.04 ms, so
  // the first readings are too fast.
  deltaTime += (scene().time().unscaledFrameTime - deltaTime) * 0.1f;
  if (const platform::Input* input = scene().service<platform::Input>();
      input && input->keyWentDown(platform::keys::F3))
    shown = !shown;
}

void FPSDisplay::onGui() {
  if (!shown) return;
  const platform::Engine* engine = scene().service<platform::Engine>();
  if (!engine) return;
  const int w = engine->screenWidth(), h = engine->screenHeight();
  platform::TextStyle style;
  // Two percent of the height in whole pixels: 1080 gives 21.
  style.pixelSize = static_cast<float>(h * 2 / 100);
  style.color = platform::Color{0, 1, 0, 1};
  style.alignX = 0;
  style.alignY = 1;
  style.wrap = false;
  char text[48];
  Format(deltaTime, text, sizeof text);
  platform::Gui::Label(scene(), {0, 0, static_cast<float>(w), static_cast<float>(h * 2 / 100)}, text, style);
}

}  // namespace game
