#include "game/road/river_script.h"

#include "game/road/road_despawn.h"
#include "game/road/spawn_road.h"
#include "platform/core/scene_object.h"

namespace game {

void RiverScript::PrepareForSpawn(int /*roadType*/) {}

void RiverScript::TransformToRoad(int /*roadType*/) {}

void RiverScript::onPhysicsStep() {
  float y = transform().position().y;
  if (y < RoadDespawn::kLeaveY) {
    object().SetActive(false);
    if (SpawnRoad::Instance) SpawnRoad::Instance->SpawnPooledRoad();
  }
  if (y < kReleaseTrafficY && SpawnRoad::Instance) SpawnRoad::Instance->RiverStopSpawning = false;
}

}  // namespace game
