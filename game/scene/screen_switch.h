// Shows the menu's screens while the world is stopped and the run's HUD while it is not, so a run
// that starts or ends by flags alone also changes what is on screen.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/scene_object.h"

namespace game {

class ScreenSwitch : public platform::Component {
 public:
  std::vector<platform::SceneObject*> whileStopped;  // start screen, shop
  std::vector<platform::SceneObject*> whilePlaying;  // the run's HUD
  // While this shows (the first start's instructions), it is the stopped world's only screen.
  platform::SceneObject* cover = nullptr;

  void onFrame() override;
};

}  // namespace game
