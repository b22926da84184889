#include "game/progress/onboarding_controller.h"

#include "platform/core/single_instance.h"

namespace game {

OnboardingController* OnboardingController::instance = nullptr;

void OnboardingController::onCreate() { platform::claimInstance(this, "OnboardingController"); }
void OnboardingController::onDestroy() { platform::releaseInstance(this); }

}  // namespace game
