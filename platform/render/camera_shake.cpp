#include "platform/render/camera_shake.h"

#include <cmath>

#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/render/camera.h"

namespace platform {
namespace {

// Smooth noise in [-1, 1]: values at whole numbers from a hash, eased in between. Each shake has
// its own seed; shakes never draw from the game's Random, so a shake changes nothing in play.
float hashUnit(std::uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return static_cast<float>(x) / 4294967295.0f * 2.0f - 1.0f;
}

float noise(std::uint32_t seed, float t) {
  float f = std::floor(t);
  auto i = static_cast<std::uint32_t>(static_cast<std::int64_t>(f));
  float a = hashUnit(seed * 0x9E3779B9U + i), b = hashUnit(seed * 0x9E3779B9U + i + 1);
  float u = t - f;
  u = u * u * (3 - 2 * u);
  return a + (b - a) * u;
}

}  // namespace

float CameraShake::envelope(ShakeDecay decay, float t, float duration) {
  if (duration <= 0 || t >= duration || t < 0) return 0;
  float k = t / duration;
  switch (decay) {
    case ShakeDecay::None:
      return 1;
    case ShakeDecay::Linear:
      return 1 - k;
    case ShakeDecay::EaseOut:
      return (1 - k) * (1 - k);
    case ShakeDecay::Exponential:
      return std::exp(-5 * k) * (1 - k);  // reaches 0 exactly at the end
  }
  return 0;
}

Camera* CameraShake::target() const {
  if (camera) return camera;
  if (Camera* c = object().get<Camera>()) return c;
  return Camera::main;
}

void CameraShake::onCreate() { active_.reserve(kMaxShakes); }

void CameraShake::Play(const CameraShakeDescription& shake) {
  // Switched off (the player's screen-shake setting), a shake is dropped, not kept for later.
  if (!enabled()) return;
  if (shake.duration <= 0 || (shake.amplitude <= 0 && shake.rotation == 0)) return;
  if (active_.size() >= kMaxShakes) active_.erase(active_.begin());
  active_.push_back({shake, 0, ++plays_});
}

void CameraShake::StopAll() {
  active_.clear();
  offset_ = {};
  roll_ = 0;
  write();
}

void CameraShake::onLateFrame() {
  float dt = useUnscaledTime ? scene().time().unscaledFrameTime : scene().time().frameTime;
  // Time moves first, so the frame a shake ends shows the camera at rest.
  for (Active& a : active_) a.t += dt;
  std::erase_if(active_, [](const Active& a) { return a.t >= a.d.duration; });
  offset_ = {};
  roll_ = 0;
  for (const Active& a : active_) {
    float e = envelope(a.d.decay, a.t, a.d.duration);
    float phase = a.t * a.d.frequency;
    offset_.x += a.d.amplitude * e * noise(a.seed * 3 + 0, phase);
    offset_.y += a.d.amplitude * e * noise(a.seed * 3 + 1, phase);
    roll_ += a.d.rotation * e * noise(a.seed * 3 + 2, phase);
  }
  write();
}

void CameraShake::onDeactivate() {
  active_.clear();
  offset_ = {};
  roll_ = 0;
  write();
}

void CameraShake::write() {
  if (Camera* c = target()) {
    c->shakeOffset = offset_;
    c->shakeRotation = roll_;
  }
}

}  // namespace platform
