#include "game/flow/back_controller.h"

namespace game {

BackController* BackController::instance = nullptr;

}  // namespace game
