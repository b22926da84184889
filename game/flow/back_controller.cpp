#include "game/flow/back_controller.h"

#include "platform/core/single_instance.h"

namespace game {

BackController* BackController::instance = nullptr;

void BackController::onCreate() { platform::claimInstance(this, "BackController"); }
void BackController::onDestroy() { platform::releaseInstance(this); }

}  // namespace game
