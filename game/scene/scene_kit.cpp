#include "game/scene/scene_kit.h"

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

void SceneContext::pool(std::string tag, Template tmpl, int fallbackSize) {
  auto it = tuning.pools.find(tag);
  const int size = it == tuning.pools.end() ? fallbackSize : it->second;
  pools_.push_back({std::move(tag), std::move(tmpl), size});
}

void SceneContext::finishPools() {
  if (!pooler) return;
  for (ObjectPooler::Pool& p : pools_) pooler->pools.push_back(std::move(p));
  pools_.clear();
}

}  // namespace game
