// One car's own upgrade parts. This first version holds the car's side guns, which the shop shows
// once their upgrade is bought; the per-car levels come with the car roster.
#pragma once

#include "platform/core/component.h"
#include "platform/core/scene_object.h"

namespace game {

class CarStats : public platform::Component {
 public:
  platform::SceneObject* DoubleGuns = nullptr;  // the car's side guns
};

}  // namespace game
