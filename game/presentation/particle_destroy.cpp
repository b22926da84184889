/*
 * Binds the event by name on creation; its handler deactivates the object rather than destroying
 * it.
 */
#include "game/presentation/particle_destroy.h"

#include "game/presentation/operations.h"
#include "platform/core/scene_object.h"

namespace game {

void ParticleDestroy::onCreate() {
  handle(op::DestroyParticle, [this] { DestroyParticle(); });
}

void ParticleDestroy::DestroyParticle() { object().SetActive(false); }

}  // namespace game
