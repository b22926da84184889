// A boss on the road. This first version holds what the player's car reads of it: the damage each
// of its bullets deals. Its movement, health and death come with the bosses.
#pragma once

#include "platform/core/component.h"

namespace game {

class EnemyController : public platform::Component {
 public:
  int damage = 0;  // per bullet that hits the player's car
};

}  // namespace game
