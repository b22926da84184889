// An animation clip: a length, a loop flag, keyframed tracks and named events. Clips are plain values
// built in code by the scene builder and copied into an AnimatorController, which many animators share:
//
//   Clip fade = Clip("FadeIn", 0.5f)
//                   .color("", {{0, Color::clear()}, {0.5f, Color::white()}})
//                   .active("Glow", {{0, false}, {0.4f, true}})
//                   .event(0.5f, "EndFade");
//
// A track addresses its target by a path relative to the animator's object ("" is the object itself,
// "Panel/Title" a descendant). Numeric tracks interpolate linearly between keys; sprite and active
// tracks step (a key holds until the next). Before the first key a track shows the first key's value,
// after the last it holds the last.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/math.h"

namespace platform {

struct Sprite;

template <class T>
struct Keyframe {
  float time = 0;  // seconds from the clip's start
  T value{};
};

// What a track drives on its target.
enum class AnimatedProperty : std::uint8_t {
  Position,  // Transform::localPosition
  Rotation,  // Transform::localRotation, keyed as degrees about z
  Scale,     // Transform::localScale
  Color,     // SpriteRenderer, Image, Text and WorldText colour, whichever the target has
  Sprite,    // SpriteRenderer::sprite and Image::sprite (step)
  Active,    // the target's own active flag (step)
  Fill,      // Image::fillAmount
};
const char* toString(AnimatedProperty p);

struct AnimationTrack {
  std::string path;
  AnimatedProperty property = AnimatedProperty::Position;
  // Position, Scale: Vec3. Rotation, Fill: float. Color: Color. Sprite: const Sprite*. Active: bool.
  std::variant<std::vector<Keyframe<Vec3>>, std::vector<Keyframe<float>>, std::vector<Keyframe<Color>>,
               std::vector<Keyframe<const Sprite*>>, std::vector<Keyframe<bool>>>
      keys;
  int binding = -1;  // the controller's index of (path, property); set when a state takes the clip
};

// A call placed at a time of the clip: `function` is run by name on the components of the animator's
// object (SceneObject::sendMessage). A receiver that needs the parameter reads it from
// Animator::currentEvent() while it runs.
struct AnimationEvent {
  float time = 0;
  std::string function;
  std::string parameter;
};

class Clip {
 public:
  Clip() = default;
  // A negative length is taken as 0: a clip that poses its targets and is over at once.
  Clip(std::string name, float length);

  Clip& loop(bool on = true);
  Clip& position(std::string path, std::vector<Keyframe<Vec3>> keys);
  Clip& rotation(std::string path, std::vector<Keyframe<float>> degrees);
  Clip& scale(std::string path, std::vector<Keyframe<Vec3>> keys);
  Clip& color(std::string path, std::vector<Keyframe<Color>> keys);
  Clip& sprite(std::string path, std::vector<Keyframe<const Sprite*>> keys);
  Clip& active(std::string path, std::vector<Keyframe<bool>> keys);
  Clip& fill(std::string path, std::vector<Keyframe<float>> keys);
  // Times outside [0, length] are clamped into it, so an event placed "after the end" still fires.
  Clip& event(float time, std::string function, std::string parameter = {});

  const std::string& name() const { return name_; }
  float length() const { return length_; }
  // A clip of length 0 cannot loop: it would pass its events endlessly in one frame.
  bool looping() const { return loop_ && length_ > 0; }
  const std::vector<AnimationTrack>& tracks() const { return tracks_; }
  std::vector<AnimationTrack>& tracks() { return tracks_; }
  // In time order; events at the same time keep the order they were added in.
  const std::vector<AnimationEvent>& events() const { return events_; }

  // The time inside the clip that `elapsed` seconds of play show: wrapped for a looping clip,
  // held at the end otherwise.
  float clipTime(double elapsed) const;

 private:
  template <class T>
  Clip& addTrack(std::string path, AnimatedProperty property, std::vector<Keyframe<T>> keys);

  std::string name_;
  float length_ = 0;
  bool loop_ = false;
  std::vector<AnimationTrack> tracks_;
  std::vector<AnimationEvent> events_;
};

// Sampling, shared by the animator and the tests. Keys must be in time order (Clip sorts them).
Vec3 sampleVec3(const std::vector<Keyframe<Vec3>>& keys, float t);
float sampleFloat(const std::vector<Keyframe<float>>& keys, float t);
Color sampleColor(const std::vector<Keyframe<Color>>& keys, float t);
const Sprite* sampleSprite(const std::vector<Keyframe<const Sprite*>>& keys, float t);
bool sampleBool(const std::vector<Keyframe<bool>>& keys, float t);

}  // namespace platform
