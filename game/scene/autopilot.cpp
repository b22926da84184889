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

void Autopilot::onFirstFrame() {
  const platform::Scene& s = scene();
  instructionsClose_ = s.find("Canvas/InstructionsMenu/InstructionsCloseButton");
  shopButton_ = s.find("Canvas/DeathUI/Panel/Box/ShopButton");
  const char* steps[][3] = {
      {"Canvas/StartScreen/ShopBlocker1", "Canvas/StartScreen/ShopBlocker1/Spotlight", "Canvas/StartScreen/ShopHand1"},
      {"Canvas/StartScreen/ShopBlocker2", "Canvas/StartScreen/ShopBlocker2/Spotlight", "Canvas/StartScreen/ShopHand2"},
      {"Canvas/TrophyScreen/TrophyBlocker1", "Canvas/TrophyScreen/TrophyBlocker1/Spotlight",
       "Canvas/TrophyScreen/TrophyHand1"},
      {"Canvas/TrophyScreen/TrophyBlocker2", "Canvas/TrophyScreen/TrophyBlocker2/Spotlight",
       "Canvas/TrophyScreen/TrophyHand2"},
  };
  for (std::size_t i = 0; i < std::size(steps_); ++i)
    steps_[i] = {s.find(steps[i][0]), s.find(steps[i][1]), s.find(steps[i][2])};
}

void Autopilot::onFrame() {
  platform::Input* input = scene().service<platform::Input>();
  const platform::ScreenSize* screen = scene().service<platform::ScreenSize>();
  if (!input) return;
  const bool sized = screen && screen->width > 0 && screen->height > 0;
  const float width = sized ? static_cast<float>(screen->width) : 1080.0f;
  const float height = sized ? static_cast<float>(screen->height) : 1920.0f;
  waited_ += scene().time().unscaledFrameTime;

  auto shown = [](const platform::SceneObject* b) { return b && b->activeInHierarchy(); };
  auto usable = [&](const platform::SceneObject* b) {
    const auto* button = b ? b->get<platform::Button>() : nullptr;
    return shown(b) && button && button->interactable;
  };
  // The tutorial first: its instructions, then the hole its hand points at. A step without its hand
  // is changing to the next one: wait for it.
  platform::SceneObject* target = shown(instructionsClose_) ? instructionsClose_ : nullptr;
  bool waitForHand = false;
  for (const Step& step : steps_) {
    if (target || !shown(step.blocker)) continue;
    if (shown(step.hand)) target = step.hole;
    waitForHand = !target;
    break;
  }
  if (!target && !waitForHand) {
    const bool retry = usable(restartButton) || !usable(shopButton_);
    target = shown(playButton)      ? playButton
             : shown(restartButton) ? (retry ? restartButton : shopButton_)
             : shown(reviveButton)  ? reviveButton
                                    : nullptr;
  }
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
    // A spotlight's hole is no button: the tap goes through it to the one beneath.
    auto* button = target->get<platform::Button>();
    auto* layout = target->get<platform::RectLayout>();
    if (waited_ < 0.6f || (button && !button->interactable) || !layout) return;
    const platform::Rect r = layout->screenRect();
    input->pointerDown(r.x + r.w / 2, r.y + r.h / 2);
    phase_ = Phase::Pressing;
    pressed_ = target;
    return;
  }

  const StopController* stop = StopController::instance;
  if (waitForHand || !stop || stop->End) return;  // paused or between runs: leave the screens alone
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
