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
PowerUpController* powerUps() { return PowerUpController::instance; }
}  // namespace

void PowerUpItem::onFirstFrame() { rb = object().get<platform::Rigidbody>(); }

void PowerUpItem::onPhysicsStep() { StepPickup(*this, rb, false); }

void PowerUpItem::onCollisionEnter(platform::SceneObject& other) {
  if (other.tag != "Player") return;
  Effect();
  object().SetActive(false);
  if (ScoreController::instance) RaiseCounters(*ScoreController::instance);
  if (PowerupSounds::instance) PlaySound(*PowerupSounds::instance);
}

void PowerUpHealth::Effect() {
  // The heal is a fixed share of full health; the amount handed over is the heal level's figure.
  if (HealthController::instance)
    HealthController::instance->AddHealth(powerUps() ? powerUps()->GetPowerupHPAmount() : 0);
}
void PowerUpHealth::RaiseCounters(ScoreController& score) {
  ++score.boosters;
  ++score.heals;
}
void PowerUpHealth::PlaySound(PowerupSounds& sounds) { sounds.PlayHealthPickupSound(); }

void PowerUpLaser::Effect() {
  if (powerUps()) powerUps()->StartLaser();
}
void PowerUpLaser::RaiseCounters(ScoreController& score) {
  ++score.boosters;
  ++score.lasers;
}
void PowerUpLaser::PlaySound(PowerupSounds& sounds) { sounds.PlayLaserPickupSound(); }

void PowerUpMagnet::Effect() {
  if (powerUps()) powerUps()->StartMagnet();
}
void PowerUpMagnet::RaiseCounters(ScoreController& score) { ++score.boosters; }
void PowerUpMagnet::PlaySound(PowerupSounds& sounds) { sounds.PlayMagnetPickupSound(); }

void PowerUpNitro::Effect() {
  if (powerUps()) powerUps()->StartNitro();
}
void PowerUpNitro::RaiseCounters(ScoreController& score) {
  ++score.boosters;
  ++score.nitros;
}
void PowerUpNitro::PlaySound(PowerupSounds& sounds) { sounds.PlayNitroPickupSound(); }

void PowerUpRapidShot::Effect() {
  if (powerUps()) powerUps()->StartRapidShot();
}
void PowerUpRapidShot::RaiseCounters(ScoreController& score) { ++score.boosters; }
void PowerUpRapidShot::PlaySound(PowerupSounds& sounds) { sounds.PlayRapidShotPickupSound(); }

void PowerUpRevive::Effect() {
  if (powerUps()) powerUps()->AddRevive();
}
void PowerUpRevive::RaiseCounters(ScoreController& /*score*/) {}
void PowerUpRevive::PlaySound(PowerupSounds& sounds) { sounds.PlayRevivePickupSound(); }

void PowerUpRocket::Effect() {
  if (powerUps()) powerUps()->AddRockets();
}
void PowerUpRocket::RaiseCounters(ScoreController& score) {
  ++score.boosters;
  ++score.rockets;
}
void PowerUpRocket::PlaySound(PowerupSounds& sounds) { sounds.PlayRocketPickupSound(); }

}  // namespace game
