// The roster of the five player cars: which one is current, the shop's arrows that switch between
// them (the outgoing car fades away and its upgrade screen slides out while the next car fades in and
// its screen slides in), and whether the current car is owned.
#pragma once

#include <vector>

#include "platform/core/scene_object.h"
#include "platform/core/single_instance.h"

namespace game {

class CarChangeController : public platform::SingleInstance<CarChangeController, "CarChangeController"> {
 public:
  static CarChangeController* instance;

  // Index of the current car, 0..4 for cars 1..5. Not saved: every start of the game begins on car 1.
  int actualCar = 0;
  std::vector<platform::SceneObject*> cars;  // the five player cars, by index

  // Switch to the next car (after the last, the first) or the previous one (before the first, the
  // last). Ignored while a switch still slides (StopController::wait).
  void RightArrow();
  void LeftArrow();
  // Switch straight to `carIndex`, as the right arrow slides, even while a slide runs.
  void setToCar(int carIndex);
  // Car 1 always; cars 2..5 once bought.
  bool IsCurrentCarOwned() const;

 private:
  enum class Slide { ToTheRight, ToTheLeft };
  void Switch(int to, Slide slide);
  int PanelCount() const;
};

}  // namespace game
