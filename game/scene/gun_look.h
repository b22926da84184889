// Shows the barrels a car's main gun has at the gun upgrade level in use: one barrel set for levels
// 0-3, a wider one for 4-7 and the heaviest from 8. The guns fire from the matching muzzles
// whatever shows; this keeps the picture honest about it.
#pragma once

#include <array>

#include "platform/core/component.h"
#include "platform/core/scene_object.h"

namespace game {

class GunLook : public platform::Component {
 public:
  // The barrel sets of levels 0-3, 4-7 and 8-10.
  std::array<platform::SceneObject*, 3> sets{};

  // The barrel set for a gun level.
  static int SetFor(int gunLevel) { return gunLevel >= 8 ? 2 : gunLevel >= 4 ? 1 : 0; }

  void onActivate() override;
  void onFrame() override;

 private:
  void Show();
  int shown_ = -1;
};

}  // namespace game
