#include "game/scene/autopilot.h"

#include <iterator>

#include "game/flow/stop_controller.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_layout.h"

namespace game {

namespace {
// Finger positions across the screen, as fractions of its width: the four lanes, visited in an
// order that crosses the road both ways.
constexpr float kLanes[] = {0.3f, 0.7f, 0.45f, 0.85f, 0.15f, 0.55f};
}  // namespace

void Autopilot::onFrame() {
  platform::Input* input = scene().service<platform::Input>();
  const platform::ScreenSize* screen = scene().service<platform::ScreenSize>();
  if (!input) return;
  const bool sized = screen && screen->width > 0 && screen->height > 0;
  const float width = sized ? static_cast<float>(screen->width) : 1080.0f;
  const float height = sized ? static_cast<float>(screen->height) : 1920.0f;
  waited_ += scene().time().unscaledFrameTime;

  auto shown = [](const platform::SceneObject* b) { return b && b->activeInHierarchy(); };
  platform::SceneObject* target = shown(playButton)      ? playButton
                                  : shown(restartButton) ? restartButton
                                  : shown(reviveButton)  ? reviveButton
                                                         : nullptr;
  if (phase_ == Phase::Pressing) {
    // Lift where it pressed: a tap is a press and a release over the same button.
    if (auto* layout = pressed_ ? pressed_->get<platform::RectLayout>() : nullptr) {
      const platform::Rect r = layout->screenRect();
      input->pointerUp(r.x + r.w / 2, r.y + r.h / 2);
    }
    phase_ = Phase::Idle;
    waited_ = 0;
    return;
  }
  if (target) {
    if (phase_ == Phase::Driving) input->pointerUp(width / 2, height * 0.75f);
    phase_ = Phase::Idle;
    // A moment on the screen first, as a player would look before tapping.
    auto* button = target->get<platform::Button>();
    auto* layout = target->get<platform::RectLayout>();
    if (waited_ < 0.6f || !button || !button->interactable || !layout) return;
    const platform::Rect r = layout->screenRect();
    input->pointerDown(r.x + r.w / 2, r.y + r.h / 2);
    phase_ = Phase::Pressing;
    pressed_ = target;
    return;
  }

  const StopController* stop = StopController::instance;
  if (!stop || stop->End) return;  // paused or between runs: leave the screens alone
  const float y = height * 0.75f;
  if (phase_ != Phase::Driving) {
    input->pointerDown(width * kLanes[lane_], y);
    phase_ = Phase::Driving;
    waited_ = 0;
    return;
  }
  if (waited_ >= laneHoldSeconds) {
    lane_ = (lane_ + 1) % static_cast<int>(std::size(kLanes));
    waited_ = 0;
  }
  input->pointerMove(width * kLanes[lane_], y);
}

}  // namespace game
