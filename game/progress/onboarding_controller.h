// The first-run tutorial. Onboarded is 0 while a new player is walked through the first run, the
// first upgrade and the first trophy, and 1 afterwards. This version holds the flag and runs the
// trophy steps: collecting the onboarding trophy ends the tutorial.
#pragma once

#include "platform/core/single_instance.h"

namespace game {

class OnboardingController : public platform::SingleInstance<OnboardingController, "OnboardingController"> {
 public:
  static OnboardingController* instance;

  int Onboarded = 1;
  bool UpgradeOnboarded = false;  // the tutorial's first upgrade is bought

  platform::SceneObject* TrophyBlocker1 = nullptr;  // first trophy step: over all but the onboarding row
  platform::SceneObject* TrophyHand1 = nullptr;
  platform::SceneObject* OnboardingAchievement = nullptr;  // a row showing trophy 0 during the tutorial
  platform::SceneObject* TrophyBlocker2 = nullptr;         // second step: points the way out
  platform::SceneObject* TrophyHand2 = nullptr;

  // The onboarding trophy was collected: the tutorial is over, and saved as over at once.
  void OnboardingAchievementCollected();
  void TrophyAchievementUIStep2();

  void onCreated() override;
};

}  // namespace game
