// Owns what collected power-ups change for the rest of a run: the four timed power-ups (magnet,
// nitro, laser, rapid shot) with their countdowns on the HUD, the rocket charges with their icons,
// and the one revive the player may hold, shown as a heart. It also holds the player's car in use,
// through which every system reaches the player.
//
// It only keeps state: the guns, the road, the traffic and the pickups read its flags and do the
// rest. Durations, rocket counts and heal amounts come from tables indexed by the power-up's shop
// level minus one (an item drops only once its power-up is bought, so level 0 has no entry).
#pragma once

#include <vector>

#include "platform/core/scene_object.h"
#include "platform/core/single_instance.h"

namespace platform {
class Text;
}

namespace game {

class PowerUpController : public platform::SingleInstance<PowerUpController, "PowerUpController"> {
 public:
  static PowerUpController* instance;

  platform::SceneObject* actualPlayer = nullptr;
  float magnetForce = 0;  // world units per second at which the magnet pulls items
  float magnetTime = 0;
  float laserTime = 0;
  float nitroTime = 0;
  float rapidshotTime = 0;
  int rockets = 0;
  // The countdowns, each carrying a UI text: shown exactly while their power-up runs.
  platform::SceneObject* TextMagnet = nullptr;
  platform::SceneObject* TextNitro = nullptr;
  platform::SceneObject* TextLaser = nullptr;
  platform::SceneObject* TextRapidshot = nullptr;
  bool rapidShot = false;
  bool magnet = false;
  bool nitro = false;
  bool laser = false;
  int laserDamage = 0;  // what the beam takes from a vehicle on every step it touches it
  int revives = 0;      // 0 or 1
  bool hadReviveThisGame = false;
  // By power-up level 1..10 (entry 0 is level 1).
  std::vector<float> MagnetDurations;
  std::vector<float> NitroDurations;
  std::vector<float> LaserDurations;
  std::vector<float> RapidShotDurations;
  std::vector<int> RocketsNumber;
  std::vector<int> HealAmount;
  // Heart icons of the held revive: only the first three are ever touched.
  std::vector<platform::SceneObject*> reviveHearts;
  // One icon per rocket that can be shown.
  std::vector<platform::SceneObject*> RocketIcons;
  // Active while the laser runs; its sound plays while it is.
  platform::SceneObject* laserSound = nullptr;

  // Collected items start or lengthen their power-up; nothing is added once the run has ended.
  void StartMagnet();
  // Ends a running rapid shot; the beam's damage follows the distance even when no time is added.
  void StartLaser();
  // A revive starts one too, even before nitro is bought.
  void StartNitro();
  // Ends a running laser.
  void StartRapidShot();
  // Sets the charges to the rocket level's number, whatever was left.
  void AddRockets();
  // Uses up one rocket charge; the main gun calls it after each rocket it fires.
  void RocketShot();
  void UpdateRocketsUI();

  // One revive at most: a second item changes nothing.
  void AddRevive();
  bool HasRevive() const { return revives > 0; }
  void UseRevive();
  void ResetRevives();
  // Timed power-ups back to nothing; their flags and countdowns go off on the next step.
  void ResetPowerUps(bool keepRevive);
  // The player died (or the run is not being played): every timed power-up and the rockets end at
  // once; a held revive stays for the revive offer.
  void PlayerDeath();
  // A timed power-up or rockets are running; the magnet does not count.
  bool IsAnyPowerupActive() const { return laserTime > 0 || nitroTime > 0 || rapidshotTime > 0 || rockets > 0; }
  // What the heal level's item is worth; 0 before the heal is bought.
  int GetPowerupHPAmount() const;
  // The gun-damage factor of a running rapid shot, rising with its upgrade level; 1 otherwise.
  float GetRapidShotDmgBonus() const;

  void onPhysicsStep() override;

 private:
  void IfMagnetActive();
  void IfNitroActivated();
  void IfLaserActivated();
  void IfRapidshotActivated();
  // One timed power-up's step: count down and show the whole seconds left, or take the countdown
  // down once the time is out.
  void Tick(float& timer, platform::SceneObject* countdown, bool& flag);
  void ShowSeconds(platform::SceneObject* countdown, float timer);
  void SetHearts();
  static bool RunOff();
};

}  // namespace game
