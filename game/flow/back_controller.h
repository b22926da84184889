// Gives the device's back key the meaning of the back button of whichever panel is open. This
// version holds the shop flag that starting a run clears; the panel navigation comes with menu
// navigation and the back key.
#pragma once

#include "platform/core/component.h"

namespace game {

class BackController : public platform::Component {
 public:
  static BackController* instance;

  bool MenuShop = false;  // the shop is open

  void onCreate() override;
  void onDestroy() override;
};

}  // namespace game
