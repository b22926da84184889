#include "game/progress/achievement_controller.h"

namespace game {

AchievementController* AchievementController::instance = nullptr;

// No quests exist yet, so none can be completed.
void AchievementController::CheckForCarAchievements() {}
int AchievementController::FindUnlockedAndUnownedCar() const { return -1; }
bool AchievementController::HasCompletedAndUncollected() const { return false; }

}  // namespace game
