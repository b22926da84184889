// A mine a boss drops behind it: it rolls down the road towards the player, spinning, and blows up
// when it touches the car or, left alone, when it reaches the lower fifth of the screen. Under
// nitro the car passes through it untouched.
#pragma once

#include "platform/core/component.h"

namespace game {

class MineController : public platform::Component {
 public:
  // It blows up by itself at this share of the screen height, from the bottom.
  static constexpr float kExplodeViewportY = 0.2f;
  // Degrees it spins a physics step while rolling.
  static constexpr float kSpinPerStep = 4;

  float speed = 1;  // down the screen, world units per second

 private:
  bool exploded = false;
  float explodeY = 0;

 public:
  void PrepareForSpawn();
  void Explode();
  // The end of the explosion animation: the mine goes back to its pool.
  void Exploded();

  bool HasExploded() const { return exploded; }
  float ExplodeY() const { return explodeY; }

  void onCreate() override;
  void onPhysicsStep() override;
  void onTriggerEnter(platform::SceneObject& other) override;
};

}  // namespace game
