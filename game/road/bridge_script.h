// Sits on a bridge: once the bridge comes over the top edge of the screen it plays its animation,
// which lifts the deck over the road as it passes (the shadow slides out from under it).
#pragma once

#include "platform/core/component.h"
#include "platform/core/scene_object.h"

namespace game {

class BridgeScript : public platform::Component {
 public:
  platform::SceneObject* OnScreenPoint = nullptr;  // in view once it is at or below the screen's top

  void onFrame() override;
};

}  // namespace game
