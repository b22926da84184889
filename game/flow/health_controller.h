// The player's health, death and the revive offer. This version takes the calls that start and
// restart a run; health, damage and the death screens come with player health and death.
#pragma once

#include "platform/core/single_instance.h"

namespace game {

class HealthController : public platform::SingleInstance<HealthController, "HealthController"> {
 public:
  static HealthController* instance;

  bool godMode = false;  // no damage is ever taken
  int health = 700;

  // Every source of damage comes here; nitro shields the car unless `overrideNitro`.
  void substractHealth(int healthToSubstract, bool overrideNitro);

  // Full health for a new life.
  void ResetHealth();
  // Takes the death screen down.
  void EndDeathUI();
};

}  // namespace game
