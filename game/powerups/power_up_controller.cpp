#include "game/powerups/power_up_controller.h"

#include "game/shop/shop_controller.h"

namespace game {

PowerUpController* PowerUpController::instance = nullptr;

void PowerUpController::RocketShot() { rockets -= 1; }

void PowerUpController::PlayerDeath() {
  nitroTime = rapidshotTime = magnetTime = laserTime = 0;
  rockets = 0;
  rapidShot = magnet = nitro = laser = false;
}

void PowerUpController::ResetRevives() { revives = 0; }

float PowerUpController::GetRapidShotDmgBonus() const {
  if (!(rapidshotTime > 0)) return 1.0f;
  const int level = ShopController::instance ? ShopController::instance->rapidshot : 0;
  if (level >= 8) return 1.15f;
  if (level >= 5) return 1.1f;
  if (level >= 2) return 1.05f;
  return 1.0f;
}

}  // namespace game
