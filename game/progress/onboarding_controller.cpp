#include "game/progress/onboarding_controller.h"

#include "game/presentation/operations.h"
#include "game/save/save_controller.h"

namespace game {

OnboardingController* OnboardingController::instance = nullptr;

void OnboardingController::onCreated() {
  handle(op::TrophyAchievementUIStep2, [this] { TrophyAchievementUIStep2(); });
}

void OnboardingController::OnboardingAchievementCollected() {
  if (TrophyHand1) TrophyHand1->SetActive(false);
  invoke(op::TrophyAchievementUIStep2, 2.5f, [this] { TrophyAchievementUIStep2(); });
  Onboarded = 1;
  if (SaveController::instance) SaveController::instance->SaveOnboarded();
}

void OnboardingController::TrophyAchievementUIStep2() {
  if (TrophyBlocker1) TrophyBlocker1->SetActive(false);
  if (TrophyBlocker2) TrophyBlocker2->SetActive(true);
  if (TrophyHand2) TrophyHand2->SetActive(true);
}

}  // namespace game
