/*
 * Swaps the sprite on the object's own renderer, either for a random entry of the list or for the
 * taxi.
 */
#include "game/traffic/traffic_car_select_sprite.h"

#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/render/sprite_renderer.h"

namespace game {

void TrafficCarSelectSprite::SelectRandomSprite() {
  // An empty list, like a missing renderer, leaves the current sprite showing.
  if (cars.empty()) return;
  auto* r = object().get<platform::SpriteRenderer>();
  if (!r) return;
  r->sprite = cars[static_cast<std::size_t>(scene().random().Range(0, static_cast<int>(cars.size())))];
}

void TrafficCarSelectSprite::SetTaxiSprite() {
  if (!taxiSprite) return;
  if (auto* r = object().get<platform::SpriteRenderer>()) r->sprite = taxiSprite;
}

}  // namespace game
