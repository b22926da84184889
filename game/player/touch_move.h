// The player's car under the finger: steers it sideways towards wherever the player touches or drags
// off the UI, holds it on its row, and plays the car's looks (hit flash, nitro and laser glow, fades
// in the shop, the river jump, the death spin). Each of the five cars carries one.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/scene_object.h"
#include "platform/input/input.h"
#include "platform/render/camera_shake.h"

namespace platform {
class Animator;
class Rigidbody;
}  // namespace platform

namespace game {

class TouchMove : public platform::Component {
 public:
  // Base steering speed, world units per second.
  float moveSpeed = 5;
  // The car's own health; the shield upgrade is added on top when a life starts.
  int health = 0;
  // The car's animator, looked up again on every animation call (cars are swapped in the shop).
  platform::Animator* anim = nullptr;
  platform::Rigidbody* rb = nullptr;
  // The last record read for the first finger.
  platform::Touch touch{};
  // Where the car steers to; only x means anything: (target x, 0, 0).
  platform::Vec3 touchPosition{};
  // Scratch of a steering command: the direction to the target, then the car's new position.
  platform::Vec3 whereToMove{};
  bool isMoving = false;
  // The car's row: its world y on its first frame.
  float startY = 0;
  float previousDistanceToTouchPos = 0;
  float currentDistanceToTouchPos = 0;
  // The child "carSprite" with the car's picture; it leans into turns.
  platform::SceneObject* carSprite = nullptr;
  bool NitroAnim = false;
  bool LaserAnim = false;
  platform::SceneObject* StartPlace = nullptr;
  platform::SceneObject* DeathPlace = nullptr;
  platform::CameraShakeDescription carLandShake{};
  // A touch once began on the UI; from then on a fresh touch makes Move() stop the car, and the
  // pointer path of the same frame steers it again.
  bool uiTouch = false;
  // moveSpeed on the ground, half of it in the air.
  float moveSpeedCurrent = 5;
  // The keys or a pad steered the car last frame; letting go stops it.
  bool keySteering = false;

  // ---- called by the run flow, the shop, hazards and damage ----
  void SetStartPosition();
  void PauseCar();
  void StopCarVelocity();
  void StartHitAnimation();
  void StartFadeAwayAnim();
  void StartFadeInAnim();
  void TriggerShortJump();
  void ResetMoveSpeed();

  // ---- animation events of the car's own clips ----
  void EndHitAnimation();
  void EndFadeInAnim();
  void EndFadeAway();
  void EndDeathAnim();
  void setDeathCar();
  void CarJumped();
  void CarLanded();
  void CheckForDoubleGuns();

  // ---- steering; public so tools and tests can drive a car directly ----
  void Move();
  void MoveEditor();
  // One steering command towards a world point.
  void MoveCar(platform::Vec3 move);
  // Steering from the keys or a pad: -1 full left to 1 full right, at most the finger's top speed,
  // on the same row.
  void Steer(float amount);

  void onCreate() override;
  void onFirstFrame() override;
  void onFrame() override;

 private:
  void StartNitroAnimation();
  void EndNitroAnimation();
  void StartLaserAnimation();
  void EndLaserAnimation();

  // Stops the car where it stands, picture upright.
  void StopMoving();
  // Keeps the last steering command but stops the car once it starts to move away from its target.
  void StopIfPastTarget();
  float DistanceToTouchPos() const;
  void UprightSprite();
  platform::Animator* Anim();
  void SetAnimBool(const char* name, bool value);
  bool IsOverUi(int fingerId) const;
  // The pointer path asks about the first finger; with no finger down it asks about the pointer.
  bool IsPointerPathOverUi() const;
  platform::Vec3 ScreenToWorld(platform::Vec2 screen) const;
  void FindParts();
};

}  // namespace game
