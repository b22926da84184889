// Gives the device's back key the meaning of the back button of whichever panel is open. This
// version holds the shop flag that starting a run clears; the panel navigation comes with menu
// navigation and the back key.
#pragma once

#include "platform/core/single_instance.h"

namespace game {

class BackController : public platform::SingleInstance<BackController, "BackController"> {
 public:
  static BackController* instance;

  bool MenuShop = false;  // the shop is open
};

}  // namespace game
