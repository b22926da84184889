/*
 * Collects the pools that the builders register, then checks them against the tuning's sizes in
 * both directions before the pooler gets them. The context's pooler must be set by the time
 * finishPools() runs.
 */
#include "game/scene/scene_kit.h"

#include <algorithm>

#include "platform/app/engine.h"

namespace game {

using namespace platform;

SpriteRenderer* addSprite(SpriteLibrary& sprites, SceneObject& o, std::string_view name, int layer, int order) {
  auto* r = o.add<SpriteRenderer>();
  r->sprite = sprites.get(name);
  r->sortingLayer = layer;
  r->sortingOrder = order;
  return r;
}

SceneContext::SceneContext(Engine& e, const Tuning& t)
    : engine(e), scene(e.scene()), sprites(e.sprites()), tuning(t), ui(e.scene(), e.sprites()) {}

void SceneContext::pool(std::string tag, Template tmpl) {
  auto it = tuning.pools.find(tag);
  // A tag without a size is stored with 0 rather than refused here; finishPools() turns it into an
  // error.
  pools_.push_back({std::move(tag), std::move(tmpl), it == tuning.pools.end() ? 0 : it->second});
}

bool SceneContext::finishPools(std::string& error) {
  for (const ObjectPooler::Pool& p : pools_)
    if (!tuning.pools.contains(p.tag)) {
      error = "pools." + p.tag + " is missing";
      return false;
    }
  for (const auto& [tag, size] : tuning.pools)
    if (std::none_of(pools_.begin(), pools_.end(), [&](const ObjectPooler::Pool& p) { return p.tag == tag; })) {
      error = "pools." + tag + " is no pool the scene builds";
      return false;
    }
  if (!pooler) {
    error = "pools: the scene has no object pooler";
    return false;
  }
  // Moved only once every check has passed, so a failed call leaves both lists as they were.
  for (ObjectPooler::Pool& p : pools_) pooler->pools.push_back(std::move(p));
  pools_.clear();
  return true;
}

}  // namespace game
