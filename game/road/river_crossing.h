// What stands at a river's edge: the springboard of the open lane, on which the player's car makes
// its short jump over the water, and the roadblocks that close the other lanes. Traffic that runs
// into either is destroyed.
#pragma once

#include "platform/core/component.h"

namespace game {

class SpringboardScript : public platform::Component {
 public:
  void onTriggerEnter(platform::SceneObject& other) override;
};

class RoadblockScript : public platform::Component {
 public:
  void onTriggerEnter(platform::SceneObject& other) override;
};

}  // namespace game
