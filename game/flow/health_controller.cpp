#include "game/flow/health_controller.h"

#include "platform/core/single_instance.h"

namespace game {

HealthController* HealthController::instance = nullptr;

void HealthController::onCreate() { platform::claimInstance(this, "HealthController"); }
void HealthController::onDestroy() { platform::releaseInstance(this); }

void HealthController::ResetHealth() {}
void HealthController::EndDeathUI() {}

}  // namespace game
