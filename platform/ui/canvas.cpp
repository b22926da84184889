/*
 * Converts between screen pixels and canvas units for one canvas and handles its joining and
 * leaving the scene's UiSystem. The conversions and size() call scaleFactor(), which is worked out
 * afresh from the screen size and the public scaling fields, so a changed field counts from the
 * next call.
 */
#include "platform/ui/canvas.h"

#include <cmath>

#include "platform/core/scene.h"
#include "platform/ui/ui_system.h"

namespace platform {

Canvas::~Canvas() { leaveSystem(); }

void Canvas::onCreate() {
  if (UiSystem* ui = scene().service<UiSystem>()) ui->addCanvas(*this);
}

void Canvas::onDestroy() { leaveSystem(); }

// Runs from both onDestroy and the destructor; clearing system_ makes the second run do nothing.
void Canvas::leaveSystem() {
  if (system_) system_->removeCanvas(*this);
  system_ = nullptr;
}

void Canvas::setScreenSize(int width, int height) {
  // At least one pixel each way keeps both ratios above zero for the log2 and the divisions by
  // scale.
  screen_ = {static_cast<float>(std::max(1, width)), static_cast<float>(std::max(1, height))};
}

float Canvas::scaleFactor() const {
  float rw = referenceResolution.x > 0 ? screen_.x / referenceResolution.x : 1;
  float rh = referenceResolution.y > 0 ? screen_.y / referenceResolution.y : 1;
  switch (scaleMode) {
    case CanvasScaleMode::Fit:
      return std::min(rw, rh);
    case CanvasScaleMode::MatchWidthOrHeight: {
      // Blending in log space keeps the blend symmetric: halfway between 2x and 0.5x is 1x.
      float m = clamp01(matchWidthOrHeight);
      return std::exp2(lerp(std::log2(rw), std::log2(rh), m));
    }
    case CanvasScaleMode::ConstantPixelSize:
      return constantScaleFactor > 0 ? constantScaleFactor : 1;
  }
  return 1;
}

Vec2 Canvas::size() const {
  float s = scaleFactor();
  return {screen_.x / s, screen_.y / s};
}

Vec2 Canvas::screenToCanvas(Vec2 p) const {
  float s = scaleFactor();
  return {p.x / s, (screen_.y - p.y) / s};
}

Vec2 Canvas::canvasToScreen(Vec2 p) const {
  float s = scaleFactor();
  return {p.x * s, screen_.y - p.y * s};
}

Rect Canvas::canvasRectToScreen(const Rect& r) const {
  float s = scaleFactor();
  // The canvas rect's top edge, y + h, becomes the screen y: at scale 0.5 on a 960 high screen, y
  // 0 and h 200 give 960 - 100 = 860.
  return {r.x * s, screen_.y - (r.y + r.h) * s, r.w * s, r.h * s};
}

Rect Canvas::screenRectToCanvas(const Rect& r) const {
  float s = scaleFactor();
  return {r.x / s, (screen_.y - r.y - r.h) / s, r.w / s, r.h / s};
}

}  // namespace platform
