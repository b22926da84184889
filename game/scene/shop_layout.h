// The measures and small pieces the shop's two builder files share (reference pixels of the
// 1080x1920 canvas, from the top of the screen unless said otherwise).
#pragma once

#include "game/scene/scene_kit.h"

namespace game::shop {

inline constexpr float kTabsTop = 386;
inline constexpr float kTabHeight = 106;
inline constexpr float kScreenTop = 502;  // the upgrade and power-up screens begin here
inline constexpr float kRowWidth = 940;
inline constexpr float kPartRowHeight = 205;
inline constexpr float kPartRowGap = 15;
inline constexpr float kPowerUpRowHeight = 110;
inline constexpr float kPowerUpRowGap = 2;
// From the bottom: the arrows sit level with the car on show (the camera's shop framing puts it
// about 570 up the screen).
inline constexpr float kCarRowBottom = 495;

inline constexpr platform::Color kRowColor{0.1f, 0.11f, 0.17f, 0.9f};
inline constexpr platform::Color kDisabled = platform::Color::rgb255(120, 124, 140);

// A progress bar at `pos` (from the lower left of `parent`): a dark groove and a "Fill" child whose
// fill amount is the level's share of 10.
platform::SceneObject& bar(SceneContext& ctx, platform::SceneObject& parent, platform::Vec2 pos, platform::Vec2 size);
// The price on a buy button, centred ("0" until the shop writes it): the button's first text.
platform::Text* priceTag(SceneContext& ctx, platform::SceneObject& button, float fontSize);
// A coin of `size` at `pos` of `parent` (anchor and pivot `anchor`), beside a price.
platform::Image* coin(SceneContext& ctx, platform::SceneObject& parent, platform::Vec2 anchor, platform::Vec2 pos,
                      float size);

}  // namespace game::shop
