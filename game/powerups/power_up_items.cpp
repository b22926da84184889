/*
 * Turns a touched power-up item into its effect. Each physics step runs the shared pickup motion,
 * and contact with an object tagged Player applies the effect, deactivates the item, raises the
 * score counters and plays the sound, in that order. Each controller is checked on its own, so a
 * missing one skips only its own part.
 */
#include "game/powerups/power_up_items.h"

#include "game/audio/powerup_sounds.h"
#include "game/flow/health_controller.h"
#include "game/flow/score_controller.h"
#include "game/powerups/pickup_motion.h"
#include "game/powerups/power_up_controller.h"
#include "platform/core/scene_object.h"
#include "platform/physics/rigidbody.h"

namespace game {

namespace {

void Effect(PowerUpKind kind) {
  PowerUpController* p = PowerUpController::instance;
  switch (kind) {
    case PowerUpKind::Health:
      // The heal is a fixed share of full health; the amount handed over is the heal level's figure.
      if (HealthController::instance) HealthController::instance->AddHealth(p ? p->GetPowerupHPAmount() : 0);
      return;
    case PowerUpKind::Laser:
      // Adds to the time left and zeroes the rapid shot; the rapid shot case does the reverse, so
      // the later pickup wins.
      if (p) p->StartLaser();
      return;
    case PowerUpKind::Magnet:
      if (p) p->StartMagnet();
      return;
    case PowerUpKind::Nitro:
      if (p) p->StartNitro();
      return;
    case PowerUpKind::RapidShot:
      if (p) p->StartRapidShot();
      return;
    case PowerUpKind::Revive:
      // With a revive already held this changes nothing, yet the item is still used up and its
      // sound plays.
      if (p) p->AddRevive();
      return;
    case PowerUpKind::Rocket:
      // Sets the charges instead of adding: with 2 left and a level worth 5, the player has 5, not
      // 7.
      if (p) p->AddRockets();
      return;
  }
}

// Every item but the revive counts as a booster; four kinds also keep a count of their own.
void RaiseCounters(PowerUpKind kind, ScoreController& score) {
  if (kind == PowerUpKind::Revive) return;
  ++score.boosters;
  switch (kind) {
    case PowerUpKind::Health:
      ++score.heals;
      return;
    case PowerUpKind::Laser:
      ++score.lasers;
      return;
    case PowerUpKind::Nitro:
      ++score.nitros;
      return;
    case PowerUpKind::Rocket:
      ++score.rockets;
      return;
    // Magnet and rapid shot end here, counted only as boosters.
    default:
      return;
  }
}

void PlaySound(PowerUpKind kind, PowerupSounds& sounds) {
  switch (kind) {
    case PowerUpKind::Health:
      return sounds.PlayHealthPickupSound();
    case PowerUpKind::Laser:
      return sounds.PlayLaserPickupSound();
    case PowerUpKind::Magnet:
      return sounds.PlayMagnetPickupSound();
    case PowerUpKind::Nitro:
      return sounds.PlayNitroPickupSound();
    case PowerUpKind::RapidShot:
      return sounds.PlayRapidShotPickupSound();
    case PowerUpKind::Revive:
      return sounds.PlayRevivePickupSound();
    case PowerUpKind::Rocket:
      return sounds.PlayRocketPickupSound();
  }
}

}  // namespace

void PowerUpItem::onFirstFrame() { rb = object().get<platform::Rigidbody>(); }

// Passing false skips the static coin's reach check, so a running magnet pulls items from any
// distance.
void PowerUpItem::onPhysicsStep() { StepPickup(*this, rb, false); }

void PowerUpItem::onCollisionEnter(platform::SceneObject& other) {
  if (other.tag != "Player") return;
  Effect(kind_);
  object().SetActive(false);
  if (ScoreController::instance) RaiseCounters(kind_, *ScoreController::instance);
  if (PowerupSounds::instance) PlaySound(kind_, *PowerupSounds::instance);
}

}  // namespace game
