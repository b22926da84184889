/*
 * Adds up physics steps until they exceed the limit, then zeroes the count for the sign's next
 * use.
 */
#include "game/road/sign_deactivate_timer.h"

#include "game/audio/explosion_sound.h"
#include "platform/core/scene.h"

namespace game {

void SignDeactivateTimer::onPhysicsStep() {
  actTime += scene().time().fixedDeltaTime;
  if (!(timer < actTime)) return;
  actTime = 0;
  object().SetActive(false);
  if (ExplosionSound::instance) ExplosionSound::instance->PlayRocketSound();
}

}  // namespace game
