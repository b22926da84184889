// The road-hazard schedule: each time the run's kill count passes a threshold it lays holes and
// rockets or asks the road for a river. This version holds the threshold that a restart resets;
// the schedule itself comes with the road hazards.
#pragma once

#include "platform/core/single_instance.h"

namespace game {

class SpawnHole : public platform::SingleInstance<SpawnHole, "SpawnHole"> {
 public:
  static SpawnHole* instance;

  // KilledCars must exceed this before the next hazard decision.
  int carsDestroyed = 35;
};

}  // namespace game
