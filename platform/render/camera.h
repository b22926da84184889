// The orthographic camera. orthographicSize is half the visible world height; the width follows the
// screen's aspect. Screen coordinates are pixels with y down (as the input delivers them);
// viewport coordinates are 0..1 with y up.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace platform {

// The screen's size in pixels, provided by the engine as a scene service so that a camera made
// before the first frame already converts touches at the right scale.
struct ScreenSize {
  int width = 0;
  int height = 0;
};

class Camera : public Component {
 public:
  static Camera* main;  // the first camera created; cleared when it goes

  float orthographicSize = 5;
  Color backgroundColor = Color::rgb255(20, 24, 32);

  // The screen's size once the camera is created (or set); before that, read from the ScreenSize
  // service, so that code fitting the view right after add<Camera>() sees the real screen.
  int pixelWidth() const { return sized_ ? pixelWidth_ : unsizedScreen().width; }
  int pixelHeight() const { return sized_ ? pixelHeight_ : unsizedScreen().height; }
  float aspect() const { return pixelHeight() > 0 ? static_cast<float>(pixelWidth()) / pixelHeight() : 1.0f; }
  void setPixelSize(int w, int h) {
    pixelWidth_ = w;
    pixelHeight_ = h;
    sized_ = true;
  }

  // World position of the camera including a render-time shake offset (for drawing only).
  Vec3 renderPosition() const;
  Vec3 shakeOffset{};       // written by CameraShake each frame; camera logic never reads it
  float shakeRotation = 0;  // degrees, counter-clockwise; written by CameraShake, drawing only
  // World units per screen pixel and back (the same on both axes: pixels are square).
  float pixelsPerUnit() const { return orthographicSize > 0 ? pixelHeight() / (2 * orthographicSize) : 1.0f; }

  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 WorldToScreenPoint(Vec3 world) const;
  Vec3 WorldToViewportPoint(Vec3 world) const;
  Vec3 ViewportToWorldPoint(Vec3 viewport) const;
  Vec3 ScreenToViewportPoint(Vec3 screen) const;
  Vec3 ViewportToScreenPoint(Vec3 viewport) const;
  float worldHeight() const { return orthographicSize * 2; }
  float worldWidth() const { return orthographicSize * 2 * aspect(); }

  void onCreate() override;
  void onDestroy() override;

 private:
  ScreenSize unsizedScreen() const;
  bool sized_ = false;
  int pixelWidth_ = 1080;  // the reference portrait screen when nobody says otherwise
  int pixelHeight_ = 1920;
};

}  // namespace platform
