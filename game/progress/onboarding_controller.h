// The first-run tutorial. Onboarded is 0 while a new player is walked through the first run, the
// first upgrade and the first trophy, and 1 afterwards. This first version holds the flag only.
#pragma once

#include "platform/core/single_instance.h"

namespace game {

class OnboardingController : public platform::SingleInstance<OnboardingController, "OnboardingController"> {
 public:
  static OnboardingController* instance;

  int Onboarded = 1;
  bool UpgradeOnboarded = false;  // the tutorial's first upgrade is bought
};

}  // namespace game
