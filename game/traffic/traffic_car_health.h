// How tough a traffic vehicle is, how it is hurt and what it leaves behind. Every spawn sets the
// vehicle's health from the distance driven, so the road grows harder the further the player gets,
// and decides there and then what the vehicle drops. Bullets, rockets and the laser wear it down;
// ramming the player destroys it and hurts the player. A destroyed vehicle counts as a kill, throws
// debris, drops its item, plays its death animation and then lies on the road as a wreck.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/scene_object.h"
#include "platform/render/camera_shake.h"

namespace platform {
class Animator;
class Shape;
}  // namespace platform

namespace game {

class TrafficCarHealth : public platform::Component {
 public:
  int health = 0;
  // The health bar: its x scale shows the share of health left, its picture turns to halfHealth
  // below half. Its sprite is on the bar object or its first child.
  platform::SceneObject* healthUI = nullptr;
  // Shake the camera whenever this vehicle is destroyed (others shake only when they ram the player).
  bool explode = false;
  platform::CameraShakeDescription shake{};
  platform::Color startColor = platform::Color::white();
  platform::Color halfHealth = platform::Color::white();
  float dropForce = 150;
  // Pool tag of what the vehicle drops; decided at spawn for ordinary cars and the ambulance.
  std::string OnDeathPowerUp = "Coin";
  bool death = false;
  // The death animation has ended: the wreck lies on the road and scrolls with it.
  bool deathRoad = false;
  // Counts as a police car in the run statistics.
  bool police = false;

  // Health of a vehicle spawned at `distance` km; also the yardstick of rocket, laser and nitro damage.
  static int GetCarHeath(float distance);
  // What ramming a vehicle at `distance` km costs the player.
  static int getCollisionDmg(float distance);

  // A new life for a pooled vehicle: health, bar, picture and drop.
  void SetNewCar();
  void SubstractHealth(int damage);
  // Destroys the vehicle once: kill counters, debris, drop, death animation.
  void Death(bool playExplosion);
  // Destroys every other live vehicle on the road.
  void ExplodeAll();
  void DropSomething();
  void setDropAndSpriteChange();
  bool rollForPowerUp(std::string_view powerUpName);
  float getPowerupProbability(std::string_view powerUpName) const;
  bool rollForSpriteChange();

  // ---- animation events ----
  void EndHitAnimation();
  void EndDeathAnimation();
  // The wreck no longer meets bullets or the player: its trigger goes off as it burns out.
  void DisableCollider();

  // Logs the health and ramming tables with what each entry should read, for checking by eye.
  void testCarStats();

  void onCreate() override;
  void onFirstFrame() override;
  void onTriggerEnter(platform::SceneObject& other) override;
  void onTriggerStay(platform::SceneObject& other) override;

 private:
  void SetAnim(const char* name, bool value);
  void ShowHealth();
  void PlayShake();

  int startHealth = 0;
  platform::Vec3 localScale{1, 1, 1};
  platform::Animator* anim = nullptr;
};

}  // namespace game
