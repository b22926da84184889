#include "game/player/car_change_controller.h"

namespace game {

CarChangeController* CarChangeController::instance = nullptr;

}  // namespace game
