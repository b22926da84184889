// Picks one of seven looks of an animated object (a shop preview, a badge): the named bool goes
// on, the other six off.
#pragma once

#include <array>
#include <string_view>

#include "platform/core/component.h"

namespace game {

class SetBoolAnim : public platform::Component {
 public:
  static constexpr std::array<std::string_view, 7> kLooks = {"Default", "Gun",   "DoubleGun", "Magnet",
                                                             "Shield",  "Nitro", "Laser"};

  // A name outside the seven is still set, after all seven were cleared.
  void SetBool(std::string_view boolean);

  void onCreate() override;
};

}  // namespace game
