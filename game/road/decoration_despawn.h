// Sits on every roadside decoration: switches it off once it has scrolled off the bottom, which
// hands it back to its pool. Decorations ask for nothing; the scroller lays them with segments.
#pragma once

#include "platform/core/component.h"

namespace game {

class DecorationDespawn : public platform::Component {
 public:
  void onPhysicsStep() override;
};

}  // namespace game
