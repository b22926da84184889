// A pooled effect that plays once: the last event of its animation switches it off, which hands it
// back to its pool for the next use.
#pragma once

#include "platform/core/component.h"

namespace game {

class ParticleDestroy : public platform::Component {
 public:
  void DestroyParticle();
  void onCreate() override;
};

}  // namespace game
