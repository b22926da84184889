/*
 * Compares its height with RoadDespawn's limit in each physics step, sharing that one threshold.
 */
#include "game/road/decoration_despawn.h"

#include "game/road/road_despawn.h"
#include "platform/core/scene_object.h"

namespace game {

void DecorationDespawn::onPhysicsStep() {
  if (transform().position().y < RoadDespawn::kLeaveY) object().SetActive(false);
}

}  // namespace game
