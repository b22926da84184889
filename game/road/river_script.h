// The river piece: laid by the scroller in place of two segments when the hazard schedule asks for
// one. This version recycles the piece like a segment and lets traffic come back once it has
// passed; the springboards, roadblocks and coins it sets up on each use come with river crossings.
#pragma once

#include "platform/core/component.h"

namespace game {

class RiverScript : public platform::Component {
 public:
  // Traffic may spawn again once the river is below this world y.
  static constexpr float kReleaseTrafficY = 20;

  void PrepareForSpawn(int roadType);
  void TransformToRoad(int roadType);

  void onPhysicsStep() override;
};

}  // namespace game
