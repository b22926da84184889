#include "game/player/car_change_controller.h"

#include "platform/core/single_instance.h"

namespace game {

CarChangeController* CarChangeController::instance = nullptr;

void CarChangeController::onCreate() { platform::claimInstance(this, "CarChangeController"); }
void CarChangeController::onDestroy() { platform::releaseInstance(this); }

}  // namespace game
