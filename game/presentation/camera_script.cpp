#include "game/presentation/camera_script.h"

#include <cmath>

#include "game/flow/stop_controller.h"
#include "game/powerups/power_up_controller.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"

namespace game {

namespace {

// The zoom eases faster than the glide; it ends once this close to the fitting size.
constexpr float kZoomSpeedFactor = 8.0f;
constexpr float kZoomTolerance = 0.1f;
// While the car is still far off vertically (a run has just begun) the glide runs three times as fast.
constexpr float kFollowCatchUpFactor = 3.0f;
constexpr float kFollowCatchUpGap = 0.003f;
constexpr float kShopSpeedFactor = 5.0f;

bool insideBand(float x) { return CameraScript::kMinX < x && x < CameraScript::kMaxX; }

}  // namespace

float CameraScript::SizeToFit(const platform::SpriteRenderer& rink, const platform::Camera& camera) {
  if (camera.pixelWidth() <= 0) return camera.orthographicSize;
  return rink.bounds().w * static_cast<float>(camera.pixelHeight()) / static_cast<float>(camera.pixelWidth()) * 0.5f;
}

void CameraScript::onFirstFrame() {
  mainCamera = platform::Camera::main;
  if (!mainCamera) mainCamera = object().get<platform::Camera>();
  if (mainCamera && gameRink) mainCamera->orthographicSize = SizeToFit(*gameRink, *mainCamera);
  currentRink = gameRink;
}

void CameraScript::AnimateRinkShop() {
  currentRink = gameRink;
  desiredRink = shopRink;
}

void CameraScript::AnimateRinkGame() {
  currentRink = shopRink;
  desiredRink = gameRink;
}

void CameraScript::onPhysicsStep() {
  // Nothing moves until the game has chosen where to look.
  if (!desiredRink) return;
  Zoom();
  Follow();
}

void CameraScript::Zoom() {
  if (desiredRink == currentRink || !mainCamera) return;
  const float target = SizeToFit(*desiredRink, *mainCamera);
  const float t = std::fmin(1.0f, smoothSpeed * kZoomSpeedFactor);
  const float size = platform::lerp(mainCamera->orthographicSize, target, platform::clamp01(t));
  mainCamera->orthographicSize = size;
  // The size stays where this step left it: within the tolerance is close enough to read as fitted.
  if (std::fabs(size - target) < kZoomTolerance) currentRink = desiredRink;
}

void CameraScript::Follow() {
  const StopController* stop = StopController::instance;
  const bool stopped = stop && stop->Stop;
  const bool ended = stop && stop->End;

  if (stopped) {
    if (shopTarget)
      GlideTo(shopTarget->transform.position().xy() + offset, platform::clamp01(smoothSpeed * kShopSpeedFactor));
    return;
  }
  if (ended) {
    if (deathTarget) GlideTo(deathTarget->transform.position().xy() + offset, platform::clamp01(smoothSpeed));
    return;
  }

  const PowerUpController* powerUps = PowerUpController::instance;
  const platform::SceneObject* car = powerUps ? powerUps->actualPlayer : nullptr;
  if (!car) return;
  const platform::Vec2 target = car->transform.position().xy() + gameplayOffset;
  const platform::Vec3 at = transform().position();
  float t = platform::clamp01(smoothSpeed);
  float y = at.y + (target.y - at.y) * t;
  if (std::fabs(target.y - y) > kFollowCatchUpGap) {
    t = platform::clamp01(smoothSpeed * kFollowCatchUpFactor);
    y = at.y + (target.y - at.y) * t;
  }
  const float x = at.x + (target.x - at.x) * t;
  if (insideBand(x)) transform().setPosition({x, y, 0});
}

void CameraScript::GlideTo(platform::Vec2 target, float t) {
  const platform::Vec3 at = transform().position();
  const float x = at.x + (target.x - at.x) * t;
  if (!insideBand(x)) return;
  const float y = at.y + (target.y - at.y) * t;
  transform().setPosition({x, y, 0});
}

}  // namespace game
