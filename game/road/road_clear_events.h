// Lets the level-change overlay's animation clear the road while it covers it: its events reach the
// scroller's HideBridges, RemoveRiver and RemoveHolesAndRockets from the overlay's own object.
#pragma once

#include "platform/core/component.h"

namespace game {

class RoadClearEvents : public platform::Component {
 public:
  void onCreate() override;
};

}  // namespace game
