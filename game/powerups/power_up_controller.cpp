#include "game/powerups/power_up_controller.h"

#include "platform/core/single_instance.h"

namespace game {

PowerUpController* PowerUpController::instance = nullptr;

void PowerUpController::onCreate() { platform::claimInstance(this, "PowerUpController"); }
void PowerUpController::onDestroy() { platform::releaseInstance(this); }

}  // namespace game
