// The health bar a vehicle carries, traffic and bosses alike: a sprite scaled along x to the share
// of health left, at a fixed height.
#pragma once

namespace platform {
class SceneObject;
class SpriteRenderer;
}  // namespace platform

namespace game::health_bar {

inline constexpr float kHeight = 0.9f;

// The bar's sprite: on the bar object itself or on its first child; none without a bar.
platform::SpriteRenderer* Sprite(const platform::SceneObject* bar);

}  // namespace game::health_bar
