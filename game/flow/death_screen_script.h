// The result panel's restart and shop buttons: they stay locked while the result counts up, so a
// hurried tap never skips the payout, and the panel's own animation unlocks them at its end.
#pragma once

#include "platform/core/component.h"

namespace platform {
class Button;
}

namespace game {

class DeathScreenScript : public platform::Component {
 public:
  platform::Button* RestartButton = nullptr;
  platform::Button* ShopButton = nullptr;

  void DeactivateRestartAndShopButtons();
  // During the first-run tutorial only the shop button comes back: the tutorial leads to the shop.
  void ActivateRestartAndShopButtons();

  void onCreate() override;
};

}  // namespace game
