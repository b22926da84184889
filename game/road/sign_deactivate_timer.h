// Sits on a rocket warning sign: takes the sign down once it has stood for `timer` seconds, as the
// rocket it warned of goes by, with the rocket's roar.
#pragma once

#include "platform/core/component.h"

namespace game {

class SignDeactivateTimer : public platform::Component {
 public:
  float timer = 3;    // seconds the sign stays up
  float actTime = 0;  // seconds counted so far; a sign taken down early keeps its count

  void onPhysicsStep() override;
};

}  // namespace game
