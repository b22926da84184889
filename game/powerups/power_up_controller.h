// Owns what collected power-ups change for the rest of a run (timed power-ups, rockets, the held
// revive) and holds the player's car in use, through which every system reaches the player.
// This first version keeps the flags and the car; the timers and their counters come with the
// power-ups themselves.
#pragma once

#include "platform/core/scene_object.h"
#include "platform/core/single_instance.h"

namespace game {

class PowerUpController : public platform::SingleInstance<PowerUpController, "PowerUpController"> {
 public:
  static PowerUpController* instance;

  platform::SceneObject* actualPlayer = nullptr;
  float magnetForce = 0;
  float magnetTime = 0;
  float laserTime = 0;
  float nitroTime = 0;
  float rapidshotTime = 0;
  int rockets = 0;
  bool rapidShot = false;
  bool magnet = false;
  bool nitro = false;
  bool laser = false;
  int laserDamage = 0;
  int revives = 0;
  bool hadReviveThisGame = false;

  // Uses up one rocket charge; the main gun calls it after each rocket it fires.
  void RocketShot();
  // The gun-damage factor of a running rapid shot, rising with its upgrade level; 1 otherwise.
  float GetRapidShotDmgBonus() const;
  bool HasRevive() const { return revives > 0; }
  // The player died: timed power-ups and rockets end; a held revive stays for the revive offer.
  void PlayerDeath();
  // The held revive is dropped (the result screen, a restart).
  void ResetRevives();
  // A timed power-up or rockets are running; the magnet does not count.
  bool IsAnyPowerupActive() const { return laserTime > 0 || nitroTime > 0 || rapidshotTime > 0 || rockets > 0; }
};

}  // namespace game
