#include "game/progress/onboarding_controller.h"

namespace game {

OnboardingController* OnboardingController::instance = nullptr;

}  // namespace game
