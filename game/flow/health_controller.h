// The player's health, death and the revive offer. This version takes the calls that start and
// restart a run; health, damage and the death screens come with player health and death.
#pragma once

#include "platform/core/component.h"

namespace game {

class HealthController : public platform::Component {
 public:
  static HealthController* instance;

  // Full health for a new life.
  void ResetHealth();
  // Takes the death screen down.
  void EndDeathUI();

  void onCreate() override;
  void onDestroy() override;
};

}  // namespace game
