// The description of an animation state machine: parameters, layers of states that each play a clip,
// and the transitions between them. One controller is built once by the scene builder and shared by
// every animator that uses it (a pool of two hundred traffic cars holds one), so it is immutable once
// handed out; each Animator keeps only its own parameter values, state and time.
//
//   auto car = std::make_shared<AnimatorController>();
//   car->addBool("Hit").addBool("Death").addTrigger("ShortJump")
//       .state("Drive", driveClip)                                  // first state: the default
//       .state("Hit", hitClip)
//       .state("Death", deathClip)
//       .transition("Drive", "Hit", {.when = {Condition::If("Hit")}})
//       .transition("Hit", "Drive", {.when = {Condition::IfNot("Hit")}})
//       .anyState("Death", {.when = {Condition::If("Death")}});
//
// Rules (animator.h gives the order of an update):
// - Any State transitions are tried first, then those of the current state, each list in the order
//   added; the first whose conditions hold (and whose exit time has come) fires, at most one per layer
//   per update. Firing consumes every trigger its conditions name.
// - Transitions are instant: a flat 2D game has nothing to cross-fade that a colour track cannot do.
// - Later layers are applied after earlier ones, so they win where two layers drive one property.
//
// Mistakes in the description (a transition to a state that does not exist, a condition on an
// undeclared parameter) drop the piece concerned and are kept in problems(); the first animator that
// uses the controller logs them, and tests can assert that the list is empty.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/animation/clip.h"

namespace platform {

enum class ParameterType : unsigned char { Bool, Trigger, Float, Int };

struct Parameter {
  std::string name;
  ParameterType type = ParameterType::Bool;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;
};

struct Condition {
  enum class Mode : unsigned char { If, IfNot, Greater, Less, Equals, NotEqual };
  std::string parameter;
  Mode mode = Mode::If;
  float threshold = 0;

  // A bool that is true, or a trigger that is set.
  static Condition If(std::string name) { return {std::move(name), Mode::If, 0}; }
  static Condition IfNot(std::string name) { return {std::move(name), Mode::IfNot, 0}; }
  // Floats and ints.
  static Condition Greater(std::string name, float v) { return {std::move(name), Mode::Greater, v}; }
  static Condition Less(std::string name, float v) { return {std::move(name), Mode::Less, v}; }
  // Ints (floats compare exactly).
  static Condition Equals(std::string name, int v) { return {std::move(name), Mode::Equals, static_cast<float>(v)}; }
  static Condition NotEqual(std::string name, int v) {
    return {std::move(name), Mode::NotEqual, static_cast<float>(v)};
  }
};

struct TransitionDef {
  // Every condition must hold. No conditions and no exit time: the transition fires at once.
  std::vector<Condition> when;
  // Normalized time of the source state (1 = the end of its clip) from which the transition may fire.
  // On a looping clip the point comes round again every loop (e, e+1, e+2...) and the transition is
  // tried only in the update that passes it, so "leave at the end of the current loop" needs
  // exitTime 1. On a clip that does not loop it may fire in any update from that point on.
  std::optional<float> exitTime;
  // Any State transitions only: whether it may restart the state it leads to. Off by default, because
  // a bool condition that stays true would restart the state every update; turn it on for triggers.
  bool toSelf = false;
};

class AnimatorController {
 public:
  struct Transition {
    int to = -1;
    std::vector<Condition> conditions;
    std::vector<int> parameters;  // conditions[i] reads parameters[i] (indices into parameters())
    std::optional<float> exitTime;
    bool toSelf = false;
  };
  struct State {
    std::string name;
    Clip clip;        // length 0 and no tracks for a state made with emptyState()
    float speed = 1;  // multiplies the animator's speed
    std::vector<Transition> transitions;
  };
  struct Layer {
    std::string name;
    std::vector<State> states;
    std::vector<Transition> anyState;
    int defaultState = 0;
    std::vector<int> properties;  // every binding some state of this layer animates
  };
  // One animated thing: a property of the object at a path. Animators bind each once.
  struct Property {
    std::string path;
    AnimatedProperty property;
  };

  AnimatorController();

  // ---- parameters (declare them before the transitions that read them) ----
  AnimatorController& addBool(std::string name, bool value = false);
  AnimatorController& addTrigger(std::string name);
  AnimatorController& addFloat(std::string name, float value = 0);
  AnimatorController& addInteger(std::string name, int value = 0);

  // ---- layers and states ----
  // The controller starts with "Base Layer"; states and transitions go into the last layer added.
  AnimatorController& addLayer(std::string name);
  // The first state of a layer is its default unless defaultState() names another.
  AnimatorController& state(std::string name, Clip clip, float speed = 1);
  // A state that plays nothing: a place to wait for a condition. Its normalized time counts as 1.
  AnimatorController& emptyState(std::string name);
  AnimatorController& defaultState(std::string_view name);

  // ---- transitions (between states already added to the current layer) ----
  AnimatorController& transition(std::string_view from, std::string_view to, TransitionDef def = {});
  AnimatorController& anyState(std::string_view to, TransitionDef def);

  // On by default: entering a state puts every property the layer animates but the new state leaves
  // alone back to its rest value, so a flash cut short never leaves a tint behind. Turn it off for a
  // controller whose states share a property with game code (a picture chosen at spawn that only the
  // death state swaps), so that a hit flash does not undo the game's choice.
  AnimatorController& writeDefaults(bool on);
  bool writesDefaults() const { return writeDefaults_; }

  const std::vector<Parameter>& parameters() const { return parameters_; }
  const std::vector<Layer>& layers() const { return layers_; }
  const std::vector<Property>& properties() const { return properties_; }
  const std::vector<std::string>& problems() const { return problems_; }

  int parameterIndex(std::string_view name) const;
  int stateIndex(int layer, std::string_view name) const;

  // True the first time it is asked about a subject: the controller's animators share their warnings,
  // so a pool of a hundred objects with one mistake logs it once. Asking again allocates nothing,
  // which matters for a mistake met every frame.
  bool firstWarning(std::string_view kind, std::string_view subject) const;
  bool firstWarning(const void* subject) const;

 private:
  Layer& current() { return layers_.back(); }
  AnimatorController& declare(Parameter p);
  std::optional<Transition> makeTransition(std::string_view from, std::string_view to, TransitionDef def);
  void problem(std::string text) { problems_.push_back(std::move(text)); }

  std::vector<Parameter> parameters_;
  std::vector<Layer> layers_;
  std::vector<Property> properties_;
  std::vector<std::string> problems_;
  bool writeDefaults_ = true;
  mutable std::vector<std::pair<std::string, std::string>> warned_;
  mutable std::vector<const void*> warnedAbout_;
};

}  // namespace platform
