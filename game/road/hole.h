// A hole in the road. It comes down with the road and swallows the player's car whole, unless the
// nitro carries the car over it.
#pragma once

#include "platform/core/component.h"

namespace game {

class Hole : public platform::Component {
 public:
  // Holes and rockets below this world y have left the screen for good.
  static constexpr float kLeaveY = -10;

  float speed = 15;  // world units per second

  // The share of `speed` a hole moves at now: 0 while the world is stopped, faster under nitro
  // (the road races), a crawl behind the revive offer and the result screen.
  static float SpeedFactor();

  void onPhysicsStep() override;
  void onTriggerEnter(platform::SceneObject& other) override;
};

// A rocket flying down one lane after its warning sign. It kills the car it meets unless the nitro
// is running, and it does not outlive the run: a stopped or ended run takes it off the road.
class Rocket : public platform::Component {
 public:
  float speed = 15;  // world units per second

  void onPhysicsStep() override;
  void onTriggerEnter(platform::SceneObject& other) override;
};

// What a hole or a rocket does to the car it meets: outright death, unless the nitro is running.
void HitByRoadHazard(platform::SceneObject& other);

}  // namespace game
