#include "game/flow/health_controller.h"

#include "game/powerups/power_up_controller.h"

namespace game {

HealthController* HealthController::instance = nullptr;

void HealthController::ResetHealth() {}

void HealthController::substractHealth(int healthToSubstract, bool overrideNitro) {
  if (godMode) return;
  const PowerUpController* p = PowerUpController::instance;
  if (p && p->nitro && !overrideNitro) return;
  // Once a life is lost nothing more is taken until the next life starts.
  if (health <= 0) return;
  health -= healthToSubstract;
  if (health <= 0) health = 0;
}
void HealthController::EndDeathUI() {}

}  // namespace game
