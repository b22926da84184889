// Lets an animation switch its own parameters and the road's boost from animation events:
// SetAnimBoolFalse/SetAnimBoolTrue take the bool's name as the event's parameter.
#pragma once

#include <string_view>

#include "platform/core/component.h"

namespace game {

class AnimationSetBool : public platform::Component {
 public:
  AnimationSetBool();

  void SetAnimBoolFalse(std::string_view NameBool);
  void SetAnimBoolTrue(std::string_view NameBool);
  void SetBossDeath();
  void SetBossfigtStop();
  void SetRoadBoost();
  void UnsetRoadBoost();
  void DeactivateObject();

 private:
  std::string_view eventParameter() const;
};

}  // namespace game
