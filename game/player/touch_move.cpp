#include "game/player/touch_move.h"

#include <algorithm>

#include "game/audio/explosion_sound.h"
#include "game/flow/stop_controller.h"
#include "game/input/player_input.h"
#include "game/powerups/power_up_controller.h"
#include "game/presentation/operations.h"
#include "game/progress/onboarding_controller.h"
#include "game/shop/shop_controller.h"
#include "platform/animation/animator.h"
#include "platform/core/scene.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_system.h"

namespace game {

namespace {

// How far the picture leans into a turn at full sideways speed, in degrees.
constexpr float kMaxLean = 30.0f;
// Shorter steering vectors than this count as no direction at all.
constexpr float kMinDirection = 0.00001f;

platform::Vec3 directionTo(platform::Vec3 from, platform::Vec3 to) {
  platform::Vec3 d = to - from;
  float length = d.length();
  return length < kMinDirection ? platform::Vec3{} : d / length;
}

}  // namespace

void TouchMove::onCreate() {
  // The run flow may place a car that has never been on screen (a car chosen in the shop), so its
  // parts are found now and again on the first frame.
  FindParts();
  handle(op::EndHitAnimation, [this] { EndHitAnimation(); });
  handle(op::EndFadeInAnim, [this] { EndFadeInAnim(); });
  handle(op::EndFadeAway, [this] { EndFadeAway(); });
  handle(op::EndDeathAnim, [this] { EndDeathAnim(); });
  handle(op::setDeathCar, [this] { setDeathCar(); });
  handle(op::CarJumped, [this] { CarJumped(); });
  handle(op::CarLanded, [this] { CarLanded(); });
  handle(op::CheckForDoubleGuns, [this] { CheckForDoubleGuns(); });
}

void TouchMove::FindParts() {
  rb = object().get<platform::Rigidbody>();
  carSprite = object().find("carSprite");
}

void TouchMove::onFirstFrame() {
  rb = object().get<platform::Rigidbody>();
  startY = transform().position().y;
  carSprite = object().find("carSprite");
  moveSpeedCurrent = moveSpeed;
  SetStartPosition();
  // A new player meets the car through the tutorial, which brings it on screen itself.
  if (OnboardingController::instance && OnboardingController::instance->Onboarded == 0) object().SetActive(false);
}

void TouchMove::onFrame() {
  const StopController* stop = StopController::instance;
  const bool stopped = stop && stop->Stop;
  const bool ended = stop && stop->End;

  if (!stopped && !ended) {
    if (const platform::Input* input = scene().service<platform::Input>()) {
      if (input->touchCount() > 0 && input->GetTouch(0).phase == platform::TouchPhase::Began) {
        if (IsOverUi(input->GetTouch(0).fingerId))
          uiTouch = true;
        else
          Move();
      }
      if (input->pointerHeld() || input->pointerReleased()) {
        if (!IsPointerPathOverUi())
          MoveEditor();
        else if (input->pointerReleased())
          // Lifting the finger over a button must not leave the car sliding on with nobody steering.
          StopMoving();
        else
          // A finger dragged onto a button no longer steers, but the car must not coast past where
          // it was last told to go and off the road.
          StopIfPastTarget();
      }
      // The keys and the pad steer while no finger does.
      const float steer = PlayerInput::instance ? PlayerInput::instance->steer() : 0;
      if (!input->pointerHeld() && input->touchCount() == 0 && steer != 0) {
        Steer(steer);
        keySteering = true;
      } else if (keySteering) {
        keySteering = false;
        if (!input->pointerHeld() && input->touchCount() == 0) StopMoving();
      }
    }
  }

  if (stopped) SetStartPosition();

  const PowerUpController* powerUps = PowerUpController::instance;
  const bool nitro = powerUps && powerUps->nitro;
  const bool laser = powerUps && powerUps->laser;
  if (NitroAnim && !nitro) EndNitroAnimation();
  if (!NitroAnim && nitro) StartNitroAnimation();
  if (LaserAnim && !laser) EndLaserAnimation();
  if (!LaserAnim && laser) StartLaserAnimation();
}

// ---------------------------------------------------------------- steering

void TouchMove::Move() {
  if (isMoving) currentDistanceToTouchPos = DistanceToTouchPos();

  const platform::Input* input = scene().service<platform::Input>();
  if (input && input->touchCount() > 0) {
    if (uiTouch) {
      PauseCar();
    } else {
      touch = input->GetTouch(0);
      if (touch.phase == platform::TouchPhase::Began && !IsOverUi(touch.fingerId) && platform::Camera::main) {
        touchPosition = ScreenToWorld(touch.position);
        MoveCar(touchPosition);
      }
    }
  }

  // Past the target and drifting away from it: stop rather than overshoot.
  if (previousDistanceToTouchPos < currentDistanceToTouchPos) StopMoving();
  if (isMoving) previousDistanceToTouchPos = DistanceToTouchPos();
}

void TouchMove::MoveEditor() {
  if (isMoving) currentDistanceToTouchPos = DistanceToTouchPos();

  const platform::Input* input = scene().service<platform::Input>();
  if (input) {
    if (input->pointerHeld() && platform::Camera::main) {
      touchPosition = ScreenToWorld(input->pointerPosition());
      MoveCar(touchPosition);
    }
    if (input->pointerReleased()) StopMoving();
  }

  if (previousDistanceToTouchPos < currentDistanceToTouchPos) StopMoving();
  if (isMoving) previousDistanceToTouchPos = DistanceToTouchPos();
}

void TouchMove::MoveCar(platform::Vec3 move) {
  touchPosition = {move.x, 0, 0};
  previousDistanceToTouchPos = 0;
  currentDistanceToTouchPos = 0;
  isMoving = true;

  // The target lies on y = 0 and the car on its row, so the sideways share of this direction eases
  // the car in: nearly full speed with the finger far to the side, nothing once under it.
  const platform::Vec3 position = transform().position();
  whereToMove = directionTo(position, touchPosition);
  if (rb) rb->setVelocity({whereToMove.x * moveSpeedCurrent, 0});
  if (carSprite) carSprite->transform.setLocalEulerZ(whereToMove.x * -kMaxLean);

  whereToMove = {position.x, startY, 0};
  transform().setPosition(whereToMove);
}

void TouchMove::Steer(float amount) {
  amount = std::clamp(amount, -1.0f, 1.0f);
  // No target to reach: the car drives sideways for as long as the key is held.
  isMoving = false;
  previousDistanceToTouchPos = currentDistanceToTouchPos = 0;
  if (rb) rb->setVelocity({amount * moveSpeedCurrent, 0});
  if (carSprite) carSprite->transform.setLocalEulerZ(amount * -kMaxLean);
  const platform::Vec3 position = transform().position();
  transform().setPosition({position.x, startY, 0});
}

void TouchMove::PauseCar() {
  MoveCar(transform().position());
  StopMoving();
}

void TouchMove::StopMoving() {
  isMoving = false;
  if (rb) rb->setVelocity({0, 0});
  UprightSprite();
}

void TouchMove::StopIfPastTarget() {
  if (!isMoving) return;
  currentDistanceToTouchPos = DistanceToTouchPos();
  if (previousDistanceToTouchPos < currentDistanceToTouchPos)
    StopMoving();
  else
    previousDistanceToTouchPos = currentDistanceToTouchPos;
}

float TouchMove::DistanceToTouchPos() const { return platform::Vec3::distance(transform().position(), touchPosition); }

void TouchMove::UprightSprite() {
  if (carSprite) carSprite->transform.localRotation = platform::Quat::identity();
}

bool TouchMove::IsOverUi(int fingerId) const {
  const platform::UiSystem* ui = scene().service<platform::UiSystem>();
  return ui && ui->isPointerOverUi(fingerId);
}

bool TouchMove::IsPointerPathOverUi() const {
  const platform::UiSystem* ui = scene().service<platform::UiSystem>();
  if (!ui) return false;
  const platform::Input* input = scene().service<platform::Input>();
  if (input && input->touchCount() > 0) return ui->isPointerOverUi(input->GetTouch(0).fingerId);
  return ui->isPointerOverUi();
}

platform::Vec3 TouchMove::ScreenToWorld(platform::Vec2 screen) const {
  return platform::Camera::main->ScreenToWorldPoint({screen.x, screen.y, 0});
}

// ---------------------------------------------------------------- placing the car

void TouchMove::SetStartPosition() {
  if (StartPlace) transform().setPosition(StartPlace->transform.position());
  UprightSprite();
}

void TouchMove::StopCarVelocity() {
  if (rb) rb->setVelocity({0, 0});
}

void TouchMove::ResetMoveSpeed() { moveSpeedCurrent = moveSpeed; }

// ---------------------------------------------------------------- looks

platform::Animator* TouchMove::Anim() {
  anim = object().get<platform::Animator>();
  return anim;
}

void TouchMove::SetAnimBool(const char* name, bool value) {
  if (platform::Animator* a = Anim()) a->SetBool(name, value);
}

void TouchMove::StartHitAnimation() {
  SetAnimBool("Hit", true);
  if (PlayerInput::instance) PlayerInput::instance->Hit();
}
void TouchMove::EndHitAnimation() { SetAnimBool("Hit", false); }

void TouchMove::StartFadeAwayAnim() {
  SetAnimBool("FadeIn", false);
  SetAnimBool("FadeAway", true);
}

void TouchMove::StartFadeInAnim() {
  SetAnimBool("FadeAway", false);
  SetAnimBool("FadeIn", true);
}

void TouchMove::EndFadeInAnim() { SetAnimBool("FadeIn", false); }
void TouchMove::EndFadeAway() { object().SetActive(false); }
void TouchMove::EndDeathAnim() { SetAnimBool("Death", false); }

void TouchMove::setDeathCar() {
  UprightSprite();
  if (DeathPlace) transform().setPosition(DeathPlace->transform.position());
  object().SetActive(false);
}

void TouchMove::TriggerShortJump() {
  if (platform::Animator* a = Anim()) a->SetTrigger("ShortJump");
}

void TouchMove::CarJumped() { moveSpeedCurrent *= 0.5f; }

void TouchMove::CarLanded() {
  moveSpeedCurrent *= 2.0f;
  if (platform::Camera* camera = platform::Camera::main)
    if (auto* shake = camera->object().get<platform::CameraShake>()) shake->Play(carLandShake);
  if (ExplosionSound::instance) ExplosionSound::instance->PlayCarDrop();
}

void TouchMove::CheckForDoubleGuns() {
  if (ShopController::instance) ShopController::instance->SetDoubleGun();
}

void TouchMove::StartNitroAnimation() {
  SetAnimBool("Nitro", true);
  NitroAnim = true;
}

void TouchMove::EndNitroAnimation() {
  SetAnimBool("Nitro", false);
  NitroAnim = false;
}

void TouchMove::StartLaserAnimation() {
  SetAnimBool("Laser", true);
  LaserAnim = true;
}

void TouchMove::EndLaserAnimation() {
  SetAnimBool("Laser", false);
  LaserAnim = false;
}

}  // namespace game
