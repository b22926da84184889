#include "game/road/road_despawn.h"

#include "game/road/object_pooler.h"
#include "game/road/spawn_road.h"
#include "platform/core/scene.h"

namespace game {

void RoadDespawn::onPhysicsStep() {
  if (transform().position().y >= kLeaveY) return;
  object().SetActive(false);
  if (SpawnRoad::Instance) SpawnRoad::Instance->SpawnPooledRoad();
  if (shadowObject) {
    shadowObject->SetActive(false);
    shadowObject = nullptr;
  }
}

void RoadDespawn::SpawnShadow() {
  // A shadow still held from an earlier use (the segment was switched off by something other than
  // scrolling away) goes back to its pool first, or it would stay on this segment for ever.
  if (shadowObject) {
    shadowObject->SetActive(false);
    shadowObject = nullptr;
  }
  if (!shadowPoint || scene().random().Range(0, 4) != 0) return;
  SpawnRoad* road = SpawnRoad::Instance;
  ObjectPooler* pooler = ObjectPooler::instance;
  if (!road || !pooler || road->shadows.empty()) return;
  int pick = scene().random().Range(0, static_cast<int>(road->shadows.size()));
  const std::string& tag = road->shadows[static_cast<std::size_t>(pick)];
  if (!pooler->isAvailable(tag)) return;
  shadowObject = pooler->SpawnFromPool(tag, shadowPoint->transform.position(), platform::Quat::identity());
  if (shadowObject) shadowObject->transform.SetParent(&shadowPoint->transform);
}

void RoadDespawn::HideBridge() {
  if (shadowObject && shadowObject->CompareTag("Bridge")) {
    shadowObject->SetActive(false);
    shadowObject = nullptr;
  }
}

}  // namespace game
