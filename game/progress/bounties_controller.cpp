#include "game/progress/bounties_controller.h"

namespace game {

BountiesController* BountiesController::instance = nullptr;

// No bounty exists yet, so none can wait to be collected.
bool BountiesController::HasCompletedAndUncollected() const { return false; }

}  // namespace game
