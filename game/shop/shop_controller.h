// The shop's rules: upgrade levels, prices and the stats they give. This version takes the calls the
// run flow makes; the shop itself comes with the shop and its screens.
#pragma once

#include "platform/core/component.h"

namespace game {

class ShopController : public platform::Component {
 public:
  static ShopController* instance;

  // Refreshes the shop screens (and, with the saved game, writes it).
  void LoadUI();
  // Shows the active car's side guns when their upgrade level is above 0.
  void SetDoubleGun();

  // Shows the side guns and enters the shop: the game starts in the shop.
  void onFirstFrame() override;
  void onCreate() override;
  void onDestroy() override;
};

}  // namespace game
