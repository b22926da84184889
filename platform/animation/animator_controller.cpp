/*
 * Builds an animation state machine through chained calls, checking each piece as it arrives. A
 * mistake adds a line to problems_ and leaves the piece out, and the chain carries on. Names are
 * looked up at the moment of the call and stored as indices into vectors that only grow here, so
 * an index stays good once given. That makes order matter: parameters and target states must be
 * added before the transitions that use them.
 */
#include "platform/animation/animator_controller.h"

#include <algorithm>

namespace platform {

// With a layer there from the start, current() can call back() on layers_ even if addLayer() is
// never used.
AnimatorController::AnimatorController() { layers_.push_back({.name = "Base Layer"}); }

namespace {
bool isNumber(ParameterType t) { return t == ParameterType::Float || t == ParameterType::Int; }
}  // namespace

// The name alone is the key, whatever the type: after addBool("Hit"), addTrigger("Hit") is
// reported and the bool stays with its default.
AnimatorController& AnimatorController::declare(Parameter p) {
  if (parameterIndex(p.name) >= 0)
    problem("Parameter '" + p.name + "' is declared twice.");
  else
    parameters_.push_back(std::move(p));
  return *this;
}

AnimatorController& AnimatorController::addBool(std::string name, bool value) {
  return declare({.name = std::move(name), .type = ParameterType::Bool, .defaultBool = value});
}
AnimatorController& AnimatorController::addTrigger(std::string name) {
  return declare({.name = std::move(name), .type = ParameterType::Trigger});
}
AnimatorController& AnimatorController::addFloat(std::string name, float value) {
  return declare({.name = std::move(name), .type = ParameterType::Float, .defaultFloat = value});
}
AnimatorController& AnimatorController::addInteger(std::string name, int value) {
  return declare({.name = std::move(name), .type = ParameterType::Int, .defaultInt = value});
}

AnimatorController& AnimatorController::addLayer(std::string name) {
  layers_.push_back({.name = std::move(name)});
  return *this;
}

AnimatorController& AnimatorController::state(std::string name, Clip clip, float speed) {
  Layer& layer = current();
  if (stateIndex(static_cast<int>(layers_.size()) - 1, name) >= 0) {
    problem("State '" + name + "' is added twice to layer '" + layer.name + "'.");
    return *this;
  }
  // Give every track the index of its (path, property), shared across clips and layers, so an
  // animator resolves each target once however many clips animate it.
  for (AnimationTrack& track : clip.tracks()) {
    auto same = [&](const Property& p) { return p.property == track.property && p.path == track.path; };
    auto it = std::find_if(properties_.begin(), properties_.end(), same);
    if (it == properties_.end()) {
      properties_.push_back({track.path, track.property});
      // push_back may have moved the storage, so the iterator is taken afresh before the index is
      // worked out from it.
      it = properties_.end() - 1;
    }
    // The clip came by value, so this writes into the state's own copy. With two pairs known, a
    // new one gets 2, and a later clip with the same pair finds 2 again.
    track.binding = static_cast<int>(it - properties_.begin());
    if (std::find(layer.properties.begin(), layer.properties.end(), track.binding) == layer.properties.end())
      layer.properties.push_back(track.binding);
  }
  // Comes last because name and clip are moved away here, after the loop has set the bindings. A
  // negative or NaN speed is stored as 0.
  layer.states.push_back({.name = std::move(name), .clip = std::move(clip), .speed = speed > 0 ? speed : 0});
  return *this;
}

AnimatorController& AnimatorController::emptyState(std::string name) { return state(name, Clip(name, 0)); }

// Finds only states already added to the last layer. A failed lookup leaves the previous default,
// which is index 0 unless an earlier call changed it.
AnimatorController& AnimatorController::defaultState(std::string_view name) {
  int layer = static_cast<int>(layers_.size()) - 1;
  int s = stateIndex(layer, name);
  if (s < 0)
    problem("Default state '" + std::string(name) + "' does not exist in layer '" + current().name + "'.");
  else
    current().defaultState = s;
  return *this;
}

// Shared by transition() and anyState(); `from` serves only as text for the messages. One bad
// condition drops the whole transition, since without it the rest would fire more easily than
// described.
std::optional<AnimatorController::Transition> AnimatorController::makeTransition(std::string_view from,
                                                                                 std::string_view to,
                                                                                 TransitionDef def) {
  int layer = static_cast<int>(layers_.size()) - 1;
  std::string label = std::string(from) + " -> " + std::string(to);
  Transition t;
  t.to = stateIndex(layer, to);
  if (t.to < 0) {
    problem("Transition " + label + ": state '" + std::string(to) + "' does not exist in layer '" + current().name +
            "'.");
    return std::nullopt;
  }
  for (Condition& c : def.when) {
    int p = parameterIndex(c.parameter);
    if (p < 0) {
      problem("Transition " + label + ": parameter '" + c.parameter + "' is not declared.");
      return std::nullopt;
    }
    ParameterType type = parameters_[static_cast<std::size_t>(p)].type;
    bool boolMode = c.mode == Condition::Mode::If || c.mode == Condition::Mode::IfNot;
    // If suits bools and triggers, IfNot bools only, and the four comparisons floats and ints.
    bool fits = boolMode ? !isNumber(type) && !(type == ParameterType::Trigger && c.mode == Condition::Mode::IfNot)
                         : isNumber(type);
    if (!fits) {
      problem("Transition " + label + ": parameter '" + c.parameter + "' cannot be tested that way.");
      return std::nullopt;
    }
    t.parameters.push_back(p);
  }
  // Moved only after the loop, which still reads the names. The loop pushed one index per
  // condition, in order, which keeps the two lists paired.
  t.conditions = std::move(def.when);
  t.exitTime = def.exitTime;
  t.toSelf = def.toSelf;
  return t;
}

AnimatorController& AnimatorController::transition(std::string_view from, std::string_view to, TransitionDef def) {
  int layer = static_cast<int>(layers_.size()) - 1;
  int source = stateIndex(layer, from);
  // Checked here because makeTransition() does not look `from` up. Returning early also gives one
  // problem, not two, when both states are missing.
  if (source < 0) {
    problem("Transition " + std::string(from) + " -> " + std::string(to) + ": state '" + std::string(from) +
            "' does not exist in layer '" + current().name + "'.");
    return *this;
  }
  if (auto t = makeTransition(from, to, std::move(def)))
    current().states[static_cast<std::size_t>(source)].transitions.push_back(std::move(*t));
  return *this;
}

AnimatorController& AnimatorController::anyState(std::string_view to, TransitionDef def) {
  if (auto t = makeTransition("Any State", to, std::move(def))) current().anyState.push_back(std::move(*t));
  return *this;
}

AnimatorController& AnimatorController::writeDefaults(bool on) {
  writeDefaults_ = on;
  return *this;
}

int AnimatorController::parameterIndex(std::string_view name) const {
  for (std::size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].name == name) return static_cast<int>(i);
  return -1;
}

// State names are unique within a layer but may recur in another, so the layer is part of the
// lookup. A layer out of range gives -1, like an unknown name.
int AnimatorController::stateIndex(int layer, std::string_view name) const {
  if (layer < 0 || layer >= static_cast<int>(layers_.size())) return -1;
  const auto& states = layers_[static_cast<std::size_t>(layer)].states;
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

// Kind and subject count together, so the same subject under another kind warns again. The strings
// are built only for a new pair.
bool AnimatorController::firstWarning(std::string_view kind, std::string_view subject) const {
  for (const auto& [k, s] : warned_)
    if (k == kind && s == subject) return false;
  warned_.emplace_back(kind, subject);
  return true;
}

// Goes by address alone: the pointer is compared, not followed.
bool AnimatorController::firstWarning(const void* subject) const {
  if (std::find(warnedAbout_.begin(), warnedAbout_.end(), subject) != warnedAbout_.end()) return false;
  warnedAbout_.push_back(subject);
  return true;
}

}  // namespace platform
