// The debris a destroyed vehicle throws: a pooled emitter that flings one piece of each kind in
// `particle` from where it stands, then goes back to its pool three seconds later.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"

namespace game {

class TrafficCarParticle : public platform::Component {
 public:
  // Pool tags of the debris pieces; one of each per burst.
  std::vector<std::string> particle;
  float time = 0;  // seconds since the burst

  void DropParticles();

  void onPhysicsStep() override;
};

}  // namespace game
