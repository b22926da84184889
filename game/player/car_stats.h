// One car's own part-upgrade levels and its side guns. The shop works on the current car's levels
// only; on every car change the outgoing car keeps a copy of them and the incoming car hands its own
// back, so each car remembers what was bought for it.
#pragma once

#include "platform/core/component.h"
#include "platform/core/scene_object.h"

namespace game {

class CarStats : public platform::Component {
 public:
  platform::SceneObject* DoubleGuns = nullptr;  // the car's side guns
  int shield = 0;
  int gun = 0;
  int doubleGun = 0;  // 0: no side guns

  // This car's levels := the shop's current ones (before the car leaves, and before a save).
  void LoadStatsFromController();
  // The shop's current levels := this car's; then the side guns follow the level.
  void SetStatsForController();
  // Shows the side guns when the shop's current doubleGun level is above 0.
  void SetDoubleGun();
  void DisableDoubleGun();
};

}  // namespace game
