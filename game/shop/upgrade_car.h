// The upgrade screen of one car: for the shield, the main gun and the side guns, the level, a bar
// and a buy button labelled with the price; for a car not owned, a locked panel instead. Every
// button whose purchase is not possible is greyed out and disabled: the purchases trust this.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/scene_object.h"

namespace platform {
class Button;
class Image;
class Text;
}  // namespace platform

namespace game {

class UpgradeCar : public platform::Component {
 public:
  platform::Text* ShieldLevel = nullptr;
  platform::Image* ShieldBar = nullptr;
  platform::Button* Shield = nullptr;  // its child text shows the price
  platform::Image* ShieldIcon = nullptr;
  platform::Text* GunLevel = nullptr;
  platform::Image* GunBar = nullptr;
  platform::Button* Gun = nullptr;
  platform::Image* GunIcon = nullptr;
  platform::Text* DoubleGunLevel = nullptr;
  platform::Image* DoubleGunBar = nullptr;
  platform::Button* DoubleGun = nullptr;
  platform::Image* DoubleGunIcon = nullptr;
  platform::Color DisableTextColor{0.55f, 0.57f, 0.65f, 1};
  platform::Color ActiveTextColor = platform::Color::white();
  platform::SceneObject* MainGunWrapper = nullptr;
  platform::SceneObject* DoubleGunWrapper = nullptr;
  platform::SceneObject* ShieldWrapper = nullptr;
  platform::SceneObject* LockedWrapper = nullptr;  // may be unset

  void SetUI();
  void SetShield();
  void SetMainGun();
  void SetDoubleGun();
  void SetUpgradesOrQuestsActive();

 private:
  void SetPart(int level, platform::Text* levelText, platform::Image* bar, platform::Button* button,
               platform::Image* icon);
};

}  // namespace game
