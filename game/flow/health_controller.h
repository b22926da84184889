// The player's health for the current life: every source of damage takes from it, health items add
// to it, it drives the HUD read-out and the damage and heal screen effects, and a hit that empties it
// runs the death: the car explodes and either the revive offer (a revive is held) or the result
// screen comes up. Health is kept in points; the read-out shows a percentage of the life's full
// health.
#pragma once

#include "platform/core/scene_object.h"
#include "platform/core/single_instance.h"

namespace platform {
class Animator;
class Text;
}  // namespace platform

namespace game {

class HealthController : public platform::SingleInstance<HealthController, "HealthController"> {
 public:
  static HealthController* instance;

  platform::SceneObject* deathUI = nullptr;      // the result panel; animator bool "Death"
  platform::SceneObject* pauseButton = nullptr;  // the run's pause button
  platform::SceneObject* reviveUI = nullptr;     // the revive offer; triggers "ShowRevive", "HideRevive"
  // Screen effects: bool "Blick" flashes once, bool "Blicking" pulses while health is low.
  platform::Animator* DamageGradient = nullptr;
  platform::Animator* HealGradient = nullptr;  // bool "Blick"
  // Result-screen badge: something in the shop can be bought, or a reward waits to be collected.
  platform::SceneObject* canBuyItem = nullptr;
  bool godMode = false;  // no damage is ever taken
  int health = 700;
  int startHealt = 0;  // full health of this life, the 100 % mark; taken from health on the first frame
  platform::Text* HealthText = nullptr;  // the number only; the HUD puts the sign beside it
  // The read-out's heart, and the mark that takes its place while health is low.
  platform::SceneObject* healthIcon = nullptr;
  platform::SceneObject* lowHealthMark = nullptr;

  // Below this share of full health the damage effect pulses.
  static constexpr double kLowHealthShare = 0.2;
  // A heal gives back this fraction of full health, whatever the item says.
  static constexpr int kHealShareDivisor = 7;

  // Full health for a new life: the car's own health plus its shield upgrade's.
  void ResetHealth();
  // Every source of damage comes here. Nitro shields the car unless `overrideNitro` (a roadblock);
  // once the life is lost nothing more is taken, so the death runs once per life.
  void substractHealth(int healthToSubstract, bool overrideNitro);
  // A seventh of full health, whatever the item says; nothing for a car already dead.
  void AddHealth(int healthToAdd);
  void UpdateHealthUI();
  int GetStartHealth() const { return startHealt; }
  // The result screen: counts and pays the run, drops a held revive.
  void StartDeathUI();
  // Takes the result screen down (a restart).
  void EndDeathUI();
  void HideReviveUI();

  // What the read-out shows for `health` of `full`: truncated percent, at least 1 while alive.
  static int Percent(int health, int full);

  void onCreated() override;
  void onFirstFrame() override;

 private:
  void PlayerDeath();
  void StartReviveUI();
  void PlayPlayerDeathSound();
  void SetGradient(platform::Animator* gradient, const char* name, bool value);

  int shownPercent_ = -1;  // what HealthText holds, so a step without change writes nothing
};

}  // namespace game
