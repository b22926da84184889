// Frames the view on the main camera, every physics step: zooms so that the current rink (the road
// while driving, the shop backdrop in the shop) exactly fills the screen's width, easing between
// the two, and glides towards the player's car, the shop or the wreck. The glide is kept to a narrow
// band of x so the view never swings off the road.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/scene_object.h"

namespace platform {
class Camera;
class SpriteRenderer;
}  // namespace platform

namespace game {

class CameraScript : public platform::Component {
 public:
  // The glide never takes the camera to or past these x (both ends excluded).
  static constexpr float kMinX = 2.38f;
  static constexpr float kMaxX = 3.55f;

  platform::SpriteRenderer* gameRink = nullptr;
  platform::SpriteRenderer* shopRink = nullptr;
  platform::Vec2 offset{};          // added to the shop and death targets
  platform::Vec2 gameplayOffset{};  // added to the car's position while driving
  platform::SceneObject* deathTarget = nullptr;
  platform::SceneObject* shopTarget = nullptr;
  float smoothSpeed = 0.125f;

  void AnimateRinkShop();
  void AnimateRinkGame();

  // The camera half-height at which the rink's drawn width fills the screen's width.
  static float SizeToFit(const platform::SpriteRenderer& rink, const platform::Camera& camera);

  void onFirstFrame() override;
  void onPhysicsStep() override;

 private:
  void Zoom();
  void Follow();
  // Moves towards target by t on both axes, or not at all when the new x leaves the band.
  void GlideTo(platform::Vec2 target, float t);

  platform::SpriteRenderer* currentRink = nullptr;
  platform::SpriteRenderer* desiredRink = nullptr;  // none until the game first picks a rink
  platform::Camera* mainCamera = nullptr;
};

}  // namespace game
