// The first-run tutorial. Onboarded is 0 while a new player is walked through the first run, the
// first upgrade and the first trophy, and 1 afterwards. This first version holds the flag only.
#pragma once

#include "platform/core/component.h"

namespace game {

class OnboardingController : public platform::Component {
 public:
  static OnboardingController* instance;

  int Onboarded = 1;

  void onCreate() override;
  void onDestroy() override;
};

}  // namespace game
