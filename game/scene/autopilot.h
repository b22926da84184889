// The built-in autopilot of `--autoplay`: it plays through the same input a player gives. On the
// start screen it taps the play button, on the revive offer Revive, on the result screen the button
// that tries again (or the shop, while trying again is locked); during a run it holds a finger down
// and sweeps it from lane to lane. On a first start it closes the instructions and then taps
// whatever the tutorial's hand points at, through the spotlight's hole, waiting while a step has no
// hand. It knows nothing of the game's rules, so whatever it reaches, a player can reach too.
#pragma once

#include "platform/core/component.h"
#include "platform/core/scene_object.h"

namespace game {

class Autopilot : public platform::Component {
 public:
  platform::SceneObject* playButton = nullptr;     // tapped whenever it is shown
  platform::SceneObject* restartButton = nullptr;  // likewise, once it can be tapped
  platform::SceneObject* reviveButton = nullptr;   // likewise
  float laneHoldSeconds = 1.3f;                    // how long the finger stays on one lane

  void onFirstFrame() override;
  void onFrame() override;

 private:
  // A tutorial step, found by name: its blocker, the hole in it and the hand over it.
  struct Step {
    platform::SceneObject* blocker = nullptr;
    platform::SceneObject* hole = nullptr;
    platform::SceneObject* hand = nullptr;
  };
  platform::SceneObject* instructionsClose_ = nullptr;
  platform::SceneObject* shopButton_ = nullptr;  // on the result screen
  Step steps_[4];

  enum class Phase { Idle, Pressing, Driving };
  Phase phase_ = Phase::Idle;
  platform::SceneObject* pressed_ = nullptr;  // the button a press went down on
  float waited_ = 0;
  int lane_ = 0;
};

}  // namespace game
