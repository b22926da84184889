// Plays an AnimatorController on its object: keeps the parameter values, the current state of each
// layer and its time, moves through transitions and drives the tracks' targets. Game code talks to it
// by parameter names, the way the game's rules describe looks ("Hit", "Death", trigger "ShortJump").
//
//   auto* anim = car.add<Animator>();
//   anim->controller = carController;           // shared by every car
//   ...
//   anim->SetBool("Hit", true);                 // the hit flash starts in this frame's update
//
// Every update (onLateFrame, after the frame's logic, so parameters set this frame act at once),
// for each layer in order:
//   1. the current state's time advances by the frame time (scaled, or unscaled with updateUnscaled)
//      times `speed` and the state's speed;
//   2. its clip's tracks are applied at the new time;
//   3. its events whose time was passed fire, in time order, once per pass: a frame that jumps over
//      an event still fires it, a looping clip fires it on every loop, an event at the clip's end fires
//      when the end is reached; a state's events at its start fire in its first update;
//   4. at most one transition fires; the new state's tracks are applied at its start.
// Entering a state puts every property that the layer animates but the new state does not back to
// its rest value (the value it had when the animator bound), so a flash cut short by a transition
// never leaves the car tinted (AnimatorController::writeDefaults turns this off). Properties that no
// state of the layer animates are never touched: game code owns them.
//
// Events may deactivate the object, set parameters, call Play() or swap the controller: the update
// stops at once when the object leaves play (or the controller changes), and stops that layer's work
// for this update when Play() switched its state (the new state starts with the next update).
//
// Activation: deactivating the object (or disabling the animator) puts the animator back to the
// state it was built in: every animated property to its rest value (except the object's own active
// flag, which is what took it out of play), every layer to its default state at time 0, every
// parameter to its declared default. Pooled objects therefore come back as new.
// The reset happens on deactivation rather than activation so that parameters set while the object
// is inactive (a boss sets its smoke's "Start" and then activates it) take effect when it comes back.
// keepStateOnDisable opts out: state, time and parameters stay, and nothing is restored.
//
// Targets are found, and their rest values taken, once: when the animator binds to its controller
// (onCreate, or first use after the controller is assigned), so the built pose is the rest pose.
// Objects are never destroyed during play, so the links stay good. A missing
// target, a target without the component a track needs, an unknown parameter or state, and an event
// nobody receives are each logged once per controller and otherwise ignored.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/animation/animator_controller.h"
#include "platform/core/component.h"

namespace platform {

class SceneObject;
class SpriteRenderer;
class Image;
class Text;
class WorldText;

class Animator : public Component {
 public:
  std::shared_ptr<const AnimatorController> controller;
  // UI that animates while the game is paused (time scale 0) runs on unscaled time.
  bool updateUnscaled = false;
  bool keepStateOnDisable = false;
  float speed = 1;  // negative speeds count as 0: clips do not play backwards

  // ---- parameters; a name the controller does not declare (or of another type) is logged once and
  // ignored, and reads as false / 0 ----
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  // Stays set until a transition that tests it fires (or ResetTrigger, or deactivation).
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;

  // ---- states ----
  // Switches the layer to the state now, from `normalizedTime` of its clip (the current state too:
  // it restarts). Its tracks show and its events run from the next update.
  void Play(std::string_view state, int layer = 0, float normalizedTime = 0);
  // "" without a controller.
  std::string_view currentState(int layer = 0) const;
  // Time in the current state over its clip's length: 0.5 is halfway through the first pass, 2.25 a
  // quarter into the third loop; a clip that does not loop keeps counting past 1 while it holds its
  // end. A state with a zero-length clip reports 1.
  float normalizedTime(int layer = 0) const;
  // The event being dispatched, for receivers that read its parameter; null outside dispatch.
  const AnimationEvent* currentEvent() const { return firing_; }

  // One update of `dt` seconds; onLateFrame calls it with the frame time.
  void update(float dt);

  void onCreate() override;
  void onActivate() override;
  void onDeactivate() override;
  void onLateFrame() override;

 private:
  struct Value {
    float f = 0;
    int i = 0;
    bool b = false;
  };
  struct LayerState {
    int state = -1;       // index into the layer's states; -1 for a layer without states
    double time = 0;      // seconds in the state, loops included (double: an idle state can run for hours)
    bool fresh = true;    // the next update's window includes its start time (start events)
    unsigned serial = 0;  // changes whenever the state is entered or reset; events compare it
  };
  struct Binding {
    SceneObject* target = nullptr;  // null: nothing to drive (logged at bind)
    SpriteRenderer* renderer = nullptr;
    Image* image = nullptr;
    Text* text = nullptr;
    WorldText* worldText = nullptr;
    AnimatedProperty property = AnimatedProperty::Position;
    bool isRoot = false;
    // rest values, taken at bind
    Vec3 vec{};
    Quat rotation{};
    Color color{};
    const Sprite* sprite = nullptr;
    float fill = 1;
    bool active = true;
  };
  // What a dispatch or a write that may run game code left behind.
  enum class Flow { Go, LayerChanged, Stop };

  void ensureBound();
  void bind();
  void bindProperty(std::size_t index);
  void resetParameters();
  void resetToDefaults();
  // verifyTarget: look the target up again first; used where a child may just have been destroyed
  // along with its parent, whose deactivation comes after the child is gone.
  void restore(std::size_t index, bool verifyTarget);
  void enter(std::size_t layer, int state, float normalizedTime);
  Flow flow(const AnimatorController* c, std::size_t layer, unsigned serial) const;
  Flow updateLayer(const AnimatorController& c, std::size_t layer, float dt);
  Flow applyPose(const AnimatorController& c, std::size_t layer, const Clip& clip, double time);
  Flow fireEvents(const AnimatorController& c, std::size_t layer, const Clip& clip, double from, double to,
                  bool inclusive);
  const AnimatorController::Transition* pickTransition(const AnimatorController::Layer& layer, int state, double from,
                                                       double to, bool inclusive) const;
  bool conditionsHold(const AnimatorController::Transition& t) const;
  Value* parameter(std::string_view name, ParameterType type, const char* typeName);
  // The value as this animator holds it, or the declared default before it has bound.
  Value read(std::string_view name, ParameterType type, const char* typeName) const;
  bool checkParameter(const AnimatorController& c, int index, std::string_view name, ParameterType type,
                      const char* typeName) const;
  bool warnNoController() const;

  std::shared_ptr<const AnimatorController> bound_;  // the controller the state below belongs to
  std::vector<Value> params_;
  std::vector<LayerState> layers_;
  std::vector<Binding> bindings_;
  const AnimationEvent* firing_ = nullptr;
  mutable bool warnedNoController_ = false;
};

}  // namespace platform
