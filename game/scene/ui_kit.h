// Small builders for the game's screens: rounded panels, labels, icon buttons, all laid out in the
// 1080x1920 reference pixels of the canvas. They keep the scene code short and every screen in one
// style (one bold font, large touch targets, dark outlines).
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "game/localization/set_localized_text.h"
#include "platform/core/scene.h"
#include "platform/render/sprite_library.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/text.h"

namespace game::ui {

// The palette of the menus.
inline constexpr platform::Color kInk = platform::Color::rgb255(24, 26, 38);
inline constexpr platform::Color kPanel = platform::Color::rgb255(44, 50, 74);
inline constexpr platform::Color kAccent = platform::Color::rgb255(255, 190, 40);
inline constexpr platform::Color kGo = platform::Color::rgb255(70, 200, 110);
inline constexpr platform::Color kText = platform::Color::rgb255(248, 248, 252);
inline constexpr platform::Color kDim{0, 0, 0, 0.62f};

class Kit {
 public:
  Kit(platform::Scene& scene, platform::SpriteLibrary& sprites) : scene_(scene), sprites_(sprites) {}

  platform::Scene& scene() { return scene_; }
  const platform::Sprite* sprite(std::string_view name) { return sprites_.get(name); }

  // An empty UI object placed at `anchor` of its parent (its pivot at the same point), `pos` from there.
  platform::SceneObject& node(platform::SceneObject& parent, std::string name, platform::Vec2 anchor,
                              platform::Vec2 pos, platform::Vec2 size);
  // An object that fills its parent, inset by `margin` on every side.
  platform::SceneObject& fill(platform::SceneObject& parent, std::string name, float margin = 0);

  platform::Image* image(platform::SceneObject& o, std::string_view sprite,
                         platform::Color color = platform::Color::white(),
                         platform::ImageType type = platform::ImageType::Simple);
  platform::Image* rect(platform::SceneObject& o, platform::Color color);
  // A text that shows the string table's `key`, re-read when the language changes.
  platform::Text* label(platform::SceneObject& o, std::string_view key, float fontSize,
                        CASE_TYPE caseType = CASE_TYPE::UPPER, platform::Color color = kText,
                        platform::TextAlign align = platform::TextAlign::MiddleCenter);
  // A text the game writes itself (numbers, names shown as written).
  platform::Text* text(platform::SceneObject& o, std::string value, float fontSize, platform::Color color = kText,
                       platform::TextAlign align = platform::TextAlign::MiddleCenter);

  // A rounded panel (9-slice) of the menus' colour.
  platform::SceneObject& panel(platform::SceneObject& parent, std::string name, platform::Vec2 anchor,
                               platform::Vec2 pos, platform::Vec2 size, platform::Color color = kPanel);
  // A full-screen dimmer that also swallows taps, so nothing behind a panel reacts.
  platform::SceneObject& dimmer(platform::SceneObject& parent, std::string name = "Dim");
  // A rounded button with an optional icon and an optional label key.
  platform::Button* button(platform::SceneObject& parent, std::string name, platform::Vec2 anchor, platform::Vec2 pos,
                           platform::Vec2 size, platform::Color color, std::string_view icon, std::string_view labelKey,
                           std::function<void()> onClick, float fontSize = 64);

 private:
  platform::Scene& scene_;
  platform::SpriteLibrary& sprites_;
};

}  // namespace game::ui
