// Game time. Frames have a variable length; physics steps are fixed (0.02 s). Game time is scaled by
// timeScale; 0 pauses physics steps, delayed calls and sequence waits, but frames and unscaled time go on.
#pragma once

#include <cstdint>

namespace platform {

struct Time {
  float timeScale = 1.0f;        // below zero (or NaN) counts as 0
  float fixedDeltaTime = 0.02f;  // the elapsed step time
  int maxStepsPerFrame = 8;      // a slow frame never spirals: extra time is dropped

  float frameTime = 0;          // scaled length of the current frame
  float unscaledFrameTime = 0;  // real length of the current frame
  double time = 0;              // scaled game time, advanced per frame
  double unscaledTime = 0;
  double fixedTime = 0;  // game time of the physics steps run so far
  std::int64_t frameCount = 0;
  std::int64_t stepCount = 0;
  bool inPhysicsStep = false;

  // What a component should multiply by: the step length inside a physics step, else the frame time.
  float deltaTime() const { return inPhysicsStep ? fixedDeltaTime : frameTime; }
};

}  // namespace platform
