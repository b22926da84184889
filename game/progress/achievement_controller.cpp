#include "game/progress/achievement_controller.h"

#include "platform/core/single_instance.h"

namespace game {

AchievementController* AchievementController::instance = nullptr;

void AchievementController::onCreate() { platform::claimInstance(this, "AchievementController"); }
void AchievementController::onDestroy() { platform::releaseInstance(this); }

// No quests exist yet, so none can be completed.
void AchievementController::CheckForCarAchievements() {}
int AchievementController::FindUnlockedAndUnownedCar() const { return -1; }
bool AchievementController::HasCompletedAndUncollected() const { return false; }

}  // namespace game
