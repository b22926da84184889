/*
 * Builds keyframed clips and works out what they show at a given time. The track setters pass
 * through addTrack(), which sorts the keys, and event() inserts in time order, so both lists are
 * ready for binary search or a forward walk. For playback, clipTime() turns elapsed seconds into a
 * time inside the clip, which the sample functions then look up in a track's keys, blending
 * numeric values and stepping the others.
 */
#include "platform/animation/clip.h"

#include <algorithm>
#include <cmath>

namespace platform {

const char* toString(AnimatedProperty p) {
  switch (p) {
    case AnimatedProperty::Position:
      return "position";
    case AnimatedProperty::Rotation:
      return "rotation";
    case AnimatedProperty::Scale:
      return "scale";
    case AnimatedProperty::Color:
      return "colour";
    case AnimatedProperty::Sprite:
      return "sprite";
    case AnimatedProperty::Active:
      return "active flag";
    case AnimatedProperty::Fill:
      return "fill amount";
  }
  return "?";
}

// The comparison also turns a NaN length into 0, so length_ is never negative or NaN.
Clip::Clip(std::string name, float length) : name_(std::move(name)), length_(length > 0 ? length : 0) {}

Clip& Clip::loop(bool on) {
  loop_ = on;
  return *this;
}

// T picks the variant alternative held in keys, so each setter must pair its property with the key
// type listed at AnimationTrack. Sorting is stable, so keys at the same time keep their order and
// make a hard cut: with A then B at 0.5, sampling at 0.5 passes both and shows B.
template <class T>
Clip& Clip::addTrack(std::string path, AnimatedProperty property, std::vector<Keyframe<T>> keys) {
  if (keys.empty()) return *this;  // nothing to show; an empty track would only cost a binding
  // Keys written out of order are a slip of the pen, not a request for a different curve.
  std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
  AnimationTrack& track = tracks_.emplace_back();
  track.path = std::move(path);
  track.property = property;
  track.keys = std::move(keys);
  return *this;
}

Clip& Clip::position(std::string path, std::vector<Keyframe<Vec3>> keys) {
  return addTrack(std::move(path), AnimatedProperty::Position, std::move(keys));
}
// Degrees are blended as plain numbers with no wrap at 360: keys of 350 and 10 pass through 180
// halfway. Write 370 for the short way round.
Clip& Clip::rotation(std::string path, std::vector<Keyframe<float>> degrees) {
  return addTrack(std::move(path), AnimatedProperty::Rotation, std::move(degrees));
}
Clip& Clip::scale(std::string path, std::vector<Keyframe<Vec3>> keys) {
  return addTrack(std::move(path), AnimatedProperty::Scale, std::move(keys));
}
Clip& Clip::color(std::string path, std::vector<Keyframe<Color>> keys) {
  return addTrack(std::move(path), AnimatedProperty::Color, std::move(keys));
}
Clip& Clip::sprite(std::string path, std::vector<Keyframe<const Sprite*>> keys) {
  return addTrack(std::move(path), AnimatedProperty::Sprite, std::move(keys));
}
Clip& Clip::active(std::string path, std::vector<Keyframe<bool>> keys) {
  return addTrack(std::move(path), AnimatedProperty::Active, std::move(keys));
}
Clip& Clip::fill(std::string path, std::vector<Keyframe<float>> keys) {
  return addTrack(std::move(path), AnimatedProperty::Fill, std::move(keys));
}

// In a clip of length 0.5, an event at 0.9 is stored at 0.5. upper_bound finds the place after
// events of equal time, which keeps them in the order added.
Clip& Clip::event(float time, std::string function, std::string parameter) {
  AnimationEvent e{std::clamp(time, 0.0f, length_), std::move(function), std::move(parameter)};
  auto at = std::upper_bound(events_.begin(), events_.end(), e.time,
                             [](float t, const AnimationEvent& x) { return t < x.time; });
  events_.insert(at, std::move(e));
  return *this;
}

float Clip::clipTime(double elapsed) const {
  if (elapsed <= 0) return 0;
  // looping() implies a length above 0, so fmod has a valid divisor. With length 2, an elapsed 5
  // gives 1, and exactly 2 gives 0, the start of the next loop.
  if (looping()) return static_cast<float>(std::fmod(elapsed, static_cast<double>(length_)));
  return elapsed >= length_ ? length_ : static_cast<float>(elapsed);
}

namespace {

// Index of the first key after t; 0 means t is before every key, size() means after the last.
template <class T>
std::size_t after(const std::vector<Keyframe<T>>& keys, float t) {
  // upper_bound skips keys at exactly t, so a key takes effect at its own time. The keys must be
  // sorted.
  return static_cast<std::size_t>(
      std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Keyframe<T>& k) { return v < k.time; }) -
      keys.begin());
}

template <class T, class Lerp>
T interpolate(const std::vector<Keyframe<T>>& keys, float t, Lerp lerpFn) {
  if (keys.empty()) return T{};
  std::size_t i = after(keys, t);
  // These two returns hold the end values and also guarantee that keys[i - 1] and keys[i] both
  // exist below. For keys 0 at 0 s and 10 at 2 s, t = 0.5 gives i = 1, a fraction of 0.25 and the
  // value 2.5.
  if (i == 0) return keys.front().value;
  if (i == keys.size()) return keys.back().value;
  const Keyframe<T>& a = keys[i - 1];
  const Keyframe<T>& b = keys[i];
  float span = b.time - a.time;  // > 0: a.time <= t < b.time
  return lerpFn(a.value, b.value, (t - a.time) / span);
}

template <class T>
T step(const std::vector<Keyframe<T>>& keys, float t) {
  // No keys gives a null sprite or false.
  if (keys.empty()) return T{};
  std::size_t i = after(keys, t);
  // With false at 0 and true at 0.5, t = 0.4 gives i = 1 and false, and t = 0.5 gives i = 2 and
  // true.
  return i == 0 ? keys.front().value : keys[i - 1].value;
}

}  // namespace

Vec3 sampleVec3(const std::vector<Keyframe<Vec3>>& keys, float t) { return interpolate(keys, t, Vec3::lerp); }
float sampleFloat(const std::vector<Keyframe<float>>& keys, float t) {
  return interpolate(keys, t, [](float a, float b, float u) { return lerp(a, b, u); });
}
Color sampleColor(const std::vector<Keyframe<Color>>& keys, float t) { return interpolate(keys, t, Color::lerp); }
const Sprite* sampleSprite(const std::vector<Keyframe<const Sprite*>>& keys, float t) { return step(keys, t); }
bool sampleBool(const std::vector<Keyframe<bool>>& keys, float t) { return step(keys, t); }

}  // namespace platform
