// The roster of the five player cars: which one is current. This first version holds the current
// car's index; switching cars in the shop comes with the car roster.
#pragma once

#include "platform/core/single_instance.h"

namespace game {

class CarChangeController : public platform::SingleInstance<CarChangeController, "CarChangeController"> {
 public:
  static CarChangeController* instance;

  // Index of the current car, 0..4 for cars 1..5. Not saved: every start of the game begins on car 1.
  int actualCar = 0;
};

}  // namespace game
