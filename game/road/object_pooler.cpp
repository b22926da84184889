#include "game/road/object_pooler.h"

namespace game {

ObjectPooler* ObjectPooler::instance = nullptr;

void ObjectPooler::onCreated() {
  poolDictionary.clear();
  for (const Pool& pool : pools) {
    // A broken pool description must not take the whole scene down: say what is wrong and build
    // the rest. Spawns of a missing tag then log as any unknown tag does.
    if (poolDictionary.find(pool.tag) != poolDictionary.end()) {
      scene().log().print("Pool with tag: ", pool.tag, " is listed twice; the later one is ignored.");
      continue;
    }
    if (!pool.template_ || pool.size < 1) {
      scene().log().print("Pool with tag: ", pool.tag, " has no template or a size below 1; it is left out.");
      continue;
    }
    PoolQueue queue;
    for (int i = 0; i < pool.size; ++i) {
      platform::SceneObject& copy = pool.template_(scene(), nullptr);
      // UI copies stay where their template put them (under a canvas); everything else lives under
      // the pooler until an owner takes it.
      if (copy.tag != "UI") copy.transform.SetParent(&transform());
      copy.SetActive(false);
      queue.push_back(&copy);
    }
    poolDictionary.emplace(pool.tag, std::move(queue));
  }
}

platform::SceneObject* ObjectPooler::SpawnFromPool(std::string_view tag, platform::Vec3 position,
                                                   platform::Quat rotation) {
  auto it = poolDictionary.find(tag);
  if (it == poolDictionary.end()) {
    scene().log().print("Pool with tag: ", tag, " doesn't exist.");
    return nullptr;
  }
  PoolQueue& queue = it->second;
  if (queue.empty()) return nullptr;
  platform::SceneObject* object = queue.front();
  // The queue moves on before the object wakes, so an activation hook that spawns from this same
  // pool sees the queue in its final order.
  queue.rotate();
  // Only the front is tried: an exhausted pool skips the spawn rather than searching.
  if (object->activeSelf()) return nullptr;
  // Activation before placement: activation hooks see where the object was last.
  object->SetActive(true);
  object->transform.setPosition(position);
  object->transform.setRotation(rotation);
  return object;
}

bool ObjectPooler::isAvailable(std::string_view tag) const {
  const PoolQueue* q = queue(tag);
  return q && !q->empty() && !q->front()->activeSelf();
}

void ObjectPooler::DeactivateAllOfType(std::string_view type) {
  // Restart code clears "the" pools: those of the pooler in charge, whichever component is asked.
  const ObjectPooler* owner = instance ? instance : this;
  const PoolQueue* q = owner->queue(type);
  if (!q) {
    scene().log().print("Pool with tag: ", type, " doesn't exist.");
    return;
  }
  for (platform::SceneObject* object : *q) object->SetActive(false);
}

const PoolQueue* ObjectPooler::queue(std::string_view tag) const {
  auto it = poolDictionary.find(tag);
  return it == poolDictionary.end() ? nullptr : &it->second;
}

}  // namespace game
