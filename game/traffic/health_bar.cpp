/*
 * Looks up a health bar's sprite afresh on each call, the bar object before its first child; null
 * when neither has one, so callers test the result.
 */
#include "game/traffic/health_bar.h"

#include "platform/core/scene_object.h"
#include "platform/render/sprite_renderer.h"

namespace game::health_bar {

platform::SpriteRenderer* Sprite(const platform::SceneObject* bar) {
  if (!bar) return nullptr;
  if (auto* r = bar->get<platform::SpriteRenderer>()) return r;
  if (bar->transform.childCount() > 0) return bar->transform.GetChild(0)->object().get<platform::SpriteRenderer>();
  return nullptr;
}

}  // namespace game::health_bar
