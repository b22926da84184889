// The traffic spawner: sends cars, trucks and police into the lanes. This version holds what a
// restart resets; spawning comes with the traffic.
#pragma once

#include "platform/core/component.h"

namespace game {

class SpawnCars : public platform::Component {
 public:
  static SpawnCars* instance;

  float PlayTime = 0;  // seconds of physics time since the spawner started or the run restarted

  // Takes every traffic car off the road.
  void DespawnCars();

  void onCreate() override;
  void onDestroy() override;
};

}  // namespace game
