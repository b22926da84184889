// The power-up screen: one row per power-up (magnet, nitro, laser, rocket, heal, rapid shot) with
// its level, bar, icon, padlock, price and buy button, greyed out when the purchase is not possible.
#pragma once

#include <array>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/scene_object.h"

namespace platform {
class Button;
class Image;
class Text;
}  // namespace platform

namespace game {

// One row; it has no behaviour of its own.
class PowerUpBtnUI : public platform::Component {
 public:
  platform::Text* Level = nullptr;
  platform::Image* Bar = nullptr;
  platform::Image* Icon = nullptr;
  platform::Image* Lock = nullptr;  // while the power-up is not unlocked
  platform::Button* BuyBtn = nullptr;
  platform::Text* Price = nullptr;
  platform::Text* BuyBtnText = nullptr;
  platform::Image* MoneyIcon = nullptr;
  platform::SceneObject* MaxText = nullptr;
  int level = 0;  // the level shown
};

class PowerUpsUI : public platform::Component {
 public:
  // Rows 0..5: magnet, nitro, laser, rocket, heal, rapid shot.
  std::array<PowerUpBtnUI*, 6> PowerUpUIs{};
  platform::Color DisableTextColor{0.55f, 0.57f, 0.65f, 1};
  platform::Color ActiveTextColor = platform::Color::white();
  platform::Color LockedIconColor{0.3f, 0.32f, 0.4f, 1};

  void SetUI();

 private:
  void SetRow(PowerUpBtnUI& row) const;
};

}  // namespace game
