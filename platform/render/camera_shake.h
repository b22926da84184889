// Shakes the picture, not the camera: plays shake descriptions (a hit, an explosion, a boss landing)
// as a render-time offset the camera's drawing adds, so aiming, touch mapping and every piece of
// camera logic keep seeing the camera where it really is. Several shakes overlap by adding up.
// Put it on the camera's object (or give it a camera to shake).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace platform {

class Camera;

enum class ShakeDecay {
  None,        // full strength to the end, then stops
  Linear,      // fades evenly to nothing
  EaseOut,     // strong start, fading quickly: (1 - t)^2, the usual hit
  Exponential  // a sharp kick that rings out: e^(-5t)
};

struct CameraShakeDescription {
  float duration = 0.3f;   // seconds of game time
  float amplitude = 0.2f;  // world units, the largest offset at full strength
  float frequency = 20;    // wobbles per second
  ShakeDecay decay = ShakeDecay::EaseOut;
  float rotation = 0;  // degrees, the largest roll at full strength (0: none)
};

class CameraShake : public Component {
 public:
  Camera* camera = nullptr;      // the camera to shake; null: the one on this object, else Camera::main
  bool useUnscaledTime = false;  // true: keeps shaking while the game is slowed or paused

  // Nothing plays while the component is disabled; disabling it puts the picture back at rest.
  void Play(const CameraShakeDescription& shake);
  void StopAll();
  bool shaking() const { return !active_.empty(); }
  // The offset and roll at this moment (what the camera is given).
  Vec3 offset() const { return offset_; }
  float roll() const { return roll_; }

  // Strength 0..1 of a shake `t` seconds into `duration` with this decay.
  static float envelope(ShakeDecay decay, float t, float duration);

  // At most this many shakes play at once; a new one beyond them replaces the oldest. Room for them
  // is made up front, so a shake during play allocates nothing.
  static constexpr std::size_t kMaxShakes = 8;

  void onCreate() override;
  void onLateFrame() override;
  void onDeactivate() override;

 private:
  struct Active {
    CameraShakeDescription d;
    float t = 0;
    std::uint32_t seed = 0;
  };
  Camera* target() const;
  void write();

  std::vector<Active> active_;
  std::uint32_t plays_ = 0;
  Vec3 offset_{};
  float roll_ = 0;
};

}  // namespace platform
