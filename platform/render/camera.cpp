#include "platform/render/camera.h"

#include "platform/core/scene.h"
#include "platform/core/scene_object.h"

namespace platform {

Camera* Camera::main = nullptr;

void Camera::onCreate() {
  if (!main) main = this;
  // A camera made after the screen is known starts at the screen's size; the engine updates every
  // camera when the window changes.
  if (const ScreenSize* s = scene().service<ScreenSize>(); s && s->width > 0 && s->height > 0)
    setPixelSize(s->width, s->height);
  else if (!sized_)
    setPixelSize(pixelWidth_, pixelHeight_);
}

ScreenSize Camera::unsizedScreen() const {
  if (const ScreenSize* s = scene().service<ScreenSize>(); s && s->width > 0 && s->height > 0) return *s;
  return {pixelWidth_, pixelHeight_};
}

void Camera::onDestroy() {
  if (main == this) main = nullptr;
}

Vec3 Camera::renderPosition() const { return transform().position() + shakeOffset; }

// Conversions use the camera's own position, never the shake: aiming and touch mapping must not
// tremble with the picture.
Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
  Vec3 c = transform().position();
  return {(world.x - c.x) / worldWidth() + 0.5f, (world.y - c.y) / worldHeight() + 0.5f, world.z - c.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
  Vec3 c = transform().position();
  return {c.x + (viewport.x - 0.5f) * worldWidth(), c.y + (viewport.y - 0.5f) * worldHeight(), c.z + viewport.z};
}

Vec3 Camera::ScreenToViewportPoint(Vec3 screen) const {
  float w = pixelWidth() > 0 ? static_cast<float>(pixelWidth()) : 1.0f;
  float h = pixelHeight() > 0 ? static_cast<float>(pixelHeight()) : 1.0f;
  return {screen.x / w, 1.0f - screen.y / h, screen.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 viewport) const {
  return {viewport.x * pixelWidth(), (1.0f - viewport.y) * pixelHeight(), viewport.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }
Vec3 Camera::WorldToScreenPoint(Vec3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

}  // namespace platform
