// On a car's upgrade screen: when the screen's slide ends, its slide flags are cleared and the shop
// accepts the next car change.
#pragma once

#include "platform/core/component.h"

namespace game {

class ResetShopAnim : public platform::Component {
 public:
  ResetShopAnim();
  void ResetAnim();
};

}  // namespace game
