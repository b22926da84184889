/*
 * Runs a state machine per layer and writes the sampled clip values into scene objects. Binding
 * resolves each property of the controller to a target and its rest value, and the parameter,
 * layer and binding arrays are then addressed by the controller's own indexes. An update goes
 * layer by layer through time, pose, events and transition. Hooks and event receivers can re-enter
 * the animator at several of these points, so the steps that run them report a Flow, and the
 * callers go on only if the layer they were working on is still current.
 */
#include "platform/animation/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/world_text.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace platform {

namespace {

using Transition = AnimatorController::Transition;

const char* nameOf(ParameterType t) {
  switch (t) {
    case ParameterType::Bool:
      return "bool";
    case ParameterType::Trigger:
      return "trigger";
    case ParameterType::Float:
      return "float";
    case ParameterType::Int:
      return "integer";
  }
  return "?";
}

// Tells enter which of the layer's properties the new clip will write itself and which must go
// back to rest.
bool animates(const Clip& clip, int binding) {
  for (const AnimationTrack& t : clip.tracks())
    if (t.binding == binding) return true;
  return false;
}

// Whether one of the points e, e+1, e+2... lies in (from, to], or in [from, to] when inclusive.
// Consecutive windows share their bounds and compute the same floors, so each point falls into
// exactly one of them however the frames cut the timeline.
bool passes(double e, double from, double to, bool inclusive) {
  // With e = 0.25 the window (1.1, 1.3] gives first = 1 and a last point of 1, so 1.25 is passed;
  // the next window, (1.3, 1.5], gives first = 2 and passes nothing. The clamp to 0 rules out
  // points before e: for e = 2.5 a window around 0.5 would otherwise match.
  double first = inclusive ? std::ceil(from - e) : std::floor(from - e) + 1;
  return std::floor(to - e) >= std::max(0.0, first);
}

}  // namespace

// ---- lifecycle ----

void Animator::onCreate() {
  if (controller) ensureBound();
}

void Animator::onActivate() {
  // Covers a controller that was assigned after creation while the object was inactive.
  if (controller) ensureBound();
}

void Animator::onDeactivate() {
  // If the controller was swapped but not yet bound, the reset is left to bind, which restores the
  // old bindings itself.
  if (keepStateOnDisable || !bound_ || bound_ != controller) return;
  resetToDefaults();
}

void Animator::onLateFrame() {
  const Time& t = scene().time();
  update(updateUnscaled ? t.unscaledFrameTime : t.frameTime);
}

// ---- binding ----

void Animator::ensureBound() {
  // The comparison is by pointer, so assigning the same controller again keeps states, parameters
  // and rest values.
  if (bound_ != controller) bind();
}

void Animator::bind() {
  // Leave what the previous controller animated as that controller found it.
  for (std::size_t i = 0; i < bindings_.size(); ++i) restore(i, true);
  // This must follow the restore loop, because restore looks up paths through bound_. On the first
  // bind bindings_ is empty, so the null bound_ is not read.
  bound_ = controller;
  params_.clear();
  layers_.clear();
  bindings_.clear();
  if (!bound_) return;
  const AnimatorController& c = *bound_;
  if (!c.problems().empty() && c.firstWarning(&c))
    for (const std::string& p : c.problems()) scene().log().print("Animator on '", object().name, "': ", p);

  params_.resize(c.parameters().size());
  resetParameters();
  layers_.resize(c.layers().size());
  // A layer without states keeps index -1, which updateLayer skips.
  for (std::size_t i = 0; i < layers_.size(); ++i)
    if (!c.layers()[i].states.empty()) layers_[i].state = c.layers()[i].defaultState;
  // The slots run parallel to the controller's properties; a track's binding number and a layer's
  // property list both index this array.
  bindings_.resize(c.properties().size());
  for (std::size_t i = 0; i < bindings_.size(); ++i) bindProperty(i);
}

// Resolves one property to its object and components and records the rest value. An empty path
// means the animator's own object.
void Animator::bindProperty(std::size_t index) {
  const AnimatorController& c = *bound_;
  const AnimatorController::Property& prop = c.properties()[index];
  Binding& b = bindings_[index];
  b.property = prop.property;
  SceneObject* o = prop.path.empty() ? &object() : object().find(prop.path);
  auto missing = [&](const char* what) {
    if (c.firstWarning(toString(prop.property), prop.path))
      scene().log().print("Animator on '", object().name, "': '", prop.path, "' ", what, ", so its ",
                          toString(prop.property), " is not animated.");
  };
  if (!o) return missing("does not exist");
  Transform& t = o->transform;
  switch (prop.property) {
    case AnimatedProperty::Position:
      b.vec = t.localPosition;
      break;
    case AnimatedProperty::Scale:
      b.vec = t.localScale;
      break;
    case AnimatedProperty::Rotation:
      b.rotation = t.localRotation;
      break;
    case AnimatedProperty::Color:
      b.renderer = o->get<SpriteRenderer>();
      b.image = o->get<Image>();
      b.text = o->get<Text>();
      b.worldText = o->get<WorldText>();
      if (!b.renderer && !b.image && !b.text && !b.worldText)
        return missing("has no SpriteRenderer, Image, Text or WorldText");
      // One rest colour is kept per binding, from the first component found in this order.
      // Restoring writes it to all the components present, so they are expected to start out with
      // the same colour.
      b.color = b.renderer ? b.renderer->color : b.image ? b.image->color : b.text ? b.text->color : b.worldText->color;
      break;
    case AnimatedProperty::Sprite:
      b.renderer = o->get<SpriteRenderer>();
      b.image = o->get<Image>();
      if (!b.renderer && !b.image) return missing("has no SpriteRenderer or Image");
      b.sprite = b.renderer ? b.renderer->sprite : b.image->sprite;
      break;
    case AnimatedProperty::Fill:
      b.image = o->get<Image>();
      if (!b.image) return missing("has no Image");
      b.fill = b.image->fillAmount;
      break;
    case AnimatedProperty::Active:
      b.active = o->activeSelf();
      b.isRoot = o == &object();
      break;
  }
  // Set last, so a binding that returned early keeps a null target. The code that restores or
  // poses checks only the target and can then use the image of a Fill binding without another
  // test.
  b.target = o;
}

void Animator::resetParameters() {
  const auto& defs = bound_->parameters();
  for (std::size_t i = 0; i < params_.size(); ++i)
    params_[i] = {defs[i].defaultFloat, defs[i].defaultInt, defs[i].defaultBool};
}

void Animator::resetToDefaults() {
  const AnimatorController& c = *bound_;
  for (std::size_t i = 0; i < layers_.size(); ++i) {
    LayerState& ls = layers_[i];
    ls.state = c.layers()[i].states.empty() ? -1 : c.layers()[i].defaultState;
    ls.time = 0;
    ls.fresh = true;
    // The new serial tells an update still on the stack that its layer was reset, even if the
    // object has been activated again by the time it looks.
    ++ls.serial;
  }
  // Parameters are reset before the targets because restoring a child's active flag can run hooks,
  // and a parameter set by such a hook would otherwise be overwritten.
  resetParameters();
  for (std::size_t i = 0; i < bindings_.size(); ++i) restore(i, true);
}

void Animator::restore(std::size_t index, bool verifyTarget) {
  Binding& b = bindings_[index];
  if (!b.target) return;
  if (verifyTarget) {
    const std::string& path = bound_->properties()[index].path;
    // If the path now finds nothing or another object, the stored pointer is compared but not
    // followed, and the property is left alone.
    if (!path.empty() && object().find(path) != b.target) return;
  }
  Transform& t = b.target->transform;
  switch (b.property) {
    case AnimatedProperty::Position:
      t.localPosition = b.vec;
      break;
    case AnimatedProperty::Scale:
      t.localScale = b.vec;
      break;
    case AnimatedProperty::Rotation:
      t.localRotation = b.rotation;
      break;
    case AnimatedProperty::Color:
      if (b.renderer) b.renderer->color = b.color;
      if (b.image) b.image->color = b.color;
      if (b.text) b.text->color = b.color;
      if (b.worldText) b.worldText->color = b.color;
      break;
    case AnimatedProperty::Sprite:
      if (b.renderer) b.renderer->sprite = b.sprite;
      if (b.image) b.image->sprite = b.sprite;
      break;
    case AnimatedProperty::Fill:
      // The image cannot be null here: bindProperty leaves the target null when a Fill target has
      // none.
      b.image->fillAmount = b.fill;
      break;
    case AnimatedProperty::Active:
      // The object's own flag is what took it out of play (or brings it back); the animator never
      // flips it on its own account.
      if (!b.isRoot) b.target->SetActive(b.active);
      break;
  }
}

// ---- parameters ----

bool Animator::warnNoController() const {
  // The flag sits on the animator because without a controller there is no firstWarning record to
  // ask.
  if (!warnedNoController_) {
    warnedNoController_ = true;
    scene().log().print("Animator on '", object().name, "' has no controller.");
  }
  return false;
}

// Shared by the setters and getters. A missing name and a wrong type use different warning keys,
// so logging one does not silence the other.
bool Animator::checkParameter(const AnimatorController& c, int index, std::string_view name, ParameterType type,
                              const char* typeName) const {
  if (index < 0) {
    if (c.firstWarning("parameter", name))
      scene().log().print("Animator on '", object().name, "': parameter '", name, "' does not exist.");
    return false;
  }
  ParameterType actual = c.parameters()[static_cast<std::size_t>(index)].type;
  if (actual != type) {
    if (c.firstWarning("parameter type", name))
      scene().log().print("Animator on '", object().name, "': parameter '", name, "' is a ", nameOf(actual), ", not a ",
                          typeName, ".");
    return false;
  }
  return true;
}

// Returns a pointer into params_, or null once the problem has been reported. The next bind clears
// that array, so callers use the pointer at once and do not keep it.
Animator::Value* Animator::parameter(std::string_view name, ParameterType type, const char* typeName) {
  if (!controller) {
    warnNoController();
    return nullptr;
  }
  // Binding comes first so that a value set right after assigning a controller lands in the new
  // array instead of being wiped by a later bind.
  ensureBound();
  int i = bound_->parameterIndex(name);
  if (!checkParameter(*bound_, i, name, type, typeName)) return nullptr;
  return &params_[static_cast<std::size_t>(i)];
}

Animator::Value Animator::read(std::string_view name, ParameterType type, const char* typeName) const {
  if (!controller) {
    warnNoController();
    return {};
  }
  // Looks in controller rather than bound_ because a const getter cannot bind, and the two may
  // differ until something else does.
  int i = controller->parameterIndex(name);
  if (!checkParameter(*controller, i, name, type, typeName)) return {};
  if (bound_ == controller) return params_[static_cast<std::size_t>(i)];
  const Parameter& p = controller->parameters()[static_cast<std::size_t>(i)];
  return {p.defaultFloat, p.defaultInt, p.defaultBool};
}

void Animator::SetBool(std::string_view name, bool value) {
  if (Value* v = parameter(name, ParameterType::Bool, "bool")) v->b = value;
}
bool Animator::GetBool(std::string_view name) const { return read(name, ParameterType::Bool, "bool").b; }
void Animator::SetTrigger(std::string_view name) {
  // Triggers share the b field with bools, so If and IfNot conditions test both alike; the type
  // check keeps SetBool from touching a trigger.
  if (Value* v = parameter(name, ParameterType::Trigger, "trigger")) v->b = true;
}
void Animator::ResetTrigger(std::string_view name) {
  if (Value* v = parameter(name, ParameterType::Trigger, "trigger")) v->b = false;
}
void Animator::SetFloat(std::string_view name, float value) {
  if (Value* v = parameter(name, ParameterType::Float, "float")) v->f = value;
}
float Animator::GetFloat(std::string_view name) const { return read(name, ParameterType::Float, "float").f; }
void Animator::SetInteger(std::string_view name, int value) {
  if (Value* v = parameter(name, ParameterType::Int, "integer")) v->i = value;
}
int Animator::GetInteger(std::string_view name) const { return read(name, ParameterType::Int, "integer").i; }

// ---- states ----

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  if (!controller) {
    warnNoController();
    return;
  }
  ensureBound();
  const AnimatorController& c = *bound_;
  if (layer < 0 || layer >= static_cast<int>(c.layers().size())) {
    if (c.firstWarning("layer", state))
      scene().log().print("Animator on '", object().name, "': there is no layer ", layer, " to play '", state, "' in.");
    return;
  }
  int s = c.stateIndex(layer, state);
  if (s < 0) {
    if (c.firstWarning("state", state))
      scene().log().print("Animator on '", object().name, "': state '", state, "' does not exist in layer '",
                          c.layers()[static_cast<std::size_t>(layer)].name, "'.");
    return;
  }
  // Negative start times count as 0. When an event receiver calls Play on the layer being updated,
  // the serial raised in enter makes that update abandon the layer.
  enter(static_cast<std::size_t>(layer), s, std::max(normalizedTime, 0.0f));
}

std::string_view Animator::currentState(int layer) const {
  if (!controller || layer < 0 || layer >= static_cast<int>(controller->layers().size())) return {};
  const auto& l = controller->layers()[static_cast<std::size_t>(layer)];
  // Before binding, the default state is reported, since that is where the layer will start.
  int s =
      bound_ == controller ? layers_[static_cast<std::size_t>(layer)].state : (l.states.empty() ? -1 : l.defaultState);
  return s < 0 ? std::string_view{} : std::string_view(l.states[static_cast<std::size_t>(s)].name);
}

float Animator::normalizedTime(int layer) const {
  // Until the current controller is bound, layers_ may still describe the previous one, so 0 is
  // returned rather than a time from the wrong clip.
  if (!controller || bound_ != controller || layer < 0 || layer >= static_cast<int>(layers_.size())) return 0;
  const LayerState& ls = layers_[static_cast<std::size_t>(layer)];
  if (ls.state < 0) return 0;
  float length =
      bound_->layers()[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(ls.state)].clip.length();
  return length > 0 ? static_cast<float>(ls.time / length) : 1.0f;
}

// Switches the layer's record to the new state and puts back what its clip leaves out. It does not
// apply the clip's pose; updateLayer does that.
void Animator::enter(std::size_t layer, int state, float normalizedTime) {
  std::shared_ptr<const AnimatorController> hold = bound_;  // a restored child's hooks may swap it
  const AnimatorController::Layer& l = hold->layers()[layer];
  const Clip& clip = l.states[static_cast<std::size_t>(state)].clip;
  LayerState& ls = layers_[layer];
  ls.state = state;
  // Converts a fraction of the clip to seconds: 0.5 of a 2-second clip starts at 1.
  ls.time = static_cast<double>(normalizedTime) * clip.length();
  ls.fresh = true;
  // The layer's record is complete before the restores below, because those can run hooks that
  // query the animator or call Play.
  ++ls.serial;
  if (!hold->writesDefaults()) return;
  for (int b : l.properties) {
    if (!animates(clip, b)) restore(static_cast<std::size_t>(b), false);
    // After a swap bindings_ belongs to another controller, and the remaining indexes in this list
    // no longer apply to it.
    if (bound_ != hold) return;
  }
}

// ---- the update ----

Animator::Flow Animator::flow(const AnimatorController* c, std::size_t layer, unsigned serial) const {
  // The controller is compared before the layer is read, since a rebind may have left fewer layers
  // than this index needs.
  if (!isActiveAndEnabled() || bound_.get() != c) return Flow::Stop;
  return layers_[layer].serial == serial ? Flow::Go : Flow::LayerChanged;
}

void Animator::update(float dt) {
  if (!controller || !isActiveAndEnabled()) return;
  ensureBound();
  // A step of 0 still applies poses and tests transitions, so parameters take effect while scaled
  // time stands still.
  if (!(dt > 0)) dt = 0;  // also NaN
  // Events may swap the controller; keep this one alive until the update has let go of it.
  std::shared_ptr<const AnimatorController> hold = bound_;
  // Only Stop ends the update. A layer switched by Play gives up its own work, and the layers
  // after it still run.
  for (std::size_t i = 0; i < layers_.size(); ++i)
    if (updateLayer(*hold, i, dt) == Flow::Stop) return;
}

Animator::Flow Animator::updateLayer(const AnimatorController& c, std::size_t li, float dt) {
  const AnimatorController::Layer& layer = c.layers()[li];
  LayerState& ls = layers_[li];
  if (ls.state < 0) return Flow::Go;
  const int state = ls.state;
  const AnimatorController::State& st = layer.states[static_cast<std::size_t>(state)];
  // The flag is saved before it is cleared below, because events and exit times must both judge
  // the same window.
  const bool inclusive = ls.fresh;
  const double from = ls.time;
  // A frame of 0.02 seconds at animator speed 1.5 and state speed 2 advances the state by 0.06.
  const double to = from + static_cast<double>(dt) * std::max(speed, 0.0f) * st.speed;
  // Time is stored before any hook or receiver can run. Written afterwards, it would overwrite the
  // start time set by a Play or a reset made from one of them.
  ls.time = to;
  ls.fresh = false;

  // The pose goes first, so event receivers see the targets as they are at the new time.
  Flow f = applyPose(c, li, st.clip, to);
  if (f == Flow::Go) f = fireEvents(c, li, st.clip, from, to, inclusive);
  if (f != Flow::Go) return f;

  const Transition* t = pickTransition(layer, state, from, to, inclusive);
  if (!t) return Flow::Go;
  // Clears just the triggers that the chosen transition tests; others stay set for later
  // transitions. This happens before enter so that a trigger set again by a hook there survives.
  for (std::size_t k = 0; k < t->parameters.size(); ++k) {
    auto p = static_cast<std::size_t>(t->parameters[k]);
    if (c.parameters()[p].type == ParameterType::Trigger) params_[p].b = false;
  }
  const int next = t->to;
  // The new state starts at exactly 0: time by which the old state overshot its exit point is not
  // carried over.
  enter(li, next, 0);
  f = flow(&c, li, layers_[li].serial);
  if (f != Flow::Go) return f;
  // Shows the new state's first pose in this same frame; otherwise the old pose or bare rest
  // values would be drawn until the next update.
  return applyPose(c, li, layer.states[static_cast<std::size_t>(next)].clip, 0);
}

Animator::Flow Animator::applyPose(const AnimatorController& c, std::size_t li, const Clip& clip, double time) {
  const unsigned serial = layers_[li].serial;
  // The state's time keeps growing, so it is mapped to a place inside the clip before sampling.
  const float t = clip.clipTime(time);
  for (const AnimationTrack& track : clip.tracks()) {
    Binding& b = bindings_[static_cast<std::size_t>(track.binding)];
    if (!b.target) continue;
    Transform& tr = b.target->transform;
    switch (track.property) {
      case AnimatedProperty::Position:
        // In this and the cases below, a track whose keys are of another type than its property
        // needs is skipped.
        if (auto* k = std::get_if<std::vector<Keyframe<Vec3>>>(&track.keys)) tr.localPosition = sampleVec3(*k, t);
        break;
      case AnimatedProperty::Scale:
        if (auto* k = std::get_if<std::vector<Keyframe<Vec3>>>(&track.keys)) tr.localScale = sampleVec3(*k, t);
        break;
      case AnimatedProperty::Rotation:
        if (auto* k = std::get_if<std::vector<Keyframe<float>>>(&track.keys))
          tr.localRotation = Quat::fromEulerZ(sampleFloat(*k, t));
        break;
      case AnimatedProperty::Color:
        if (auto* k = std::get_if<std::vector<Keyframe<Color>>>(&track.keys)) {
          Color v = sampleColor(*k, t);
          if (b.renderer) b.renderer->color = v;
          if (b.image) b.image->color = v;
          if (b.text) b.text->color = v;
          if (b.worldText) b.worldText->color = v;
        }
        break;
      case AnimatedProperty::Sprite:
        if (auto* k = std::get_if<std::vector<Keyframe<const Sprite*>>>(&track.keys)) {
          const Sprite* v = sampleSprite(*k, t);
          if (b.renderer) b.renderer->sprite = v;
          if (b.image) b.image->sprite = v;
        }
        break;
      case AnimatedProperty::Fill:
        if (auto* k = std::get_if<std::vector<Keyframe<float>>>(&track.keys)) b.image->fillAmount = sampleFloat(*k, t);
        break;
      case AnimatedProperty::Active:
        if (auto* k = std::get_if<std::vector<Keyframe<bool>>>(&track.keys)) {
          // Activation runs the target's hooks at once; they may take this object out of play.
          b.target->SetActive(sampleBool(*k, t));
          // Tested after each activation because a hook may have rebound the animator, and the
          // next track would then write through a binding of the wrong controller.
          if (Flow f = flow(&c, li, serial); f != Flow::Go) return f;
        }
        break;
    }
  }
  return Flow::Go;
}

// Sends the events that lie between the two times, leaving out the start unless inclusive. It
// returns as soon as a receiver's action makes the rest of the window out of date.
Animator::Flow Animator::fireEvents(const AnimatorController& c, std::size_t li, const Clip& clip, double from,
                                    double to, bool inclusive) {
  const auto& events = clip.events();
  // Time runs backwards only with a negative state speed, and no events fire then.
  if (events.empty() || to < from) return Flow::Go;
  const unsigned serial = layers_[li].serial;
  auto dispatch = [&](const AnimationEvent& e) {
    // The previous event is kept and put back, so a receiver that causes another dispatch still
    // finds its own event in currentEvent afterwards.
    const AnimationEvent* outer = firing_;
    firing_ = &e;
    int receivers = object().sendMessage(e.function);
    firing_ = outer;
    if (receivers == 0 && c.firstWarning(&e))
      scene().log().print("Animation event '", e.function, "' in clip '", clip.name(), "' has no receiver on '",
                          object().name, "'.");
    return flow(&c, li, serial);
  };

  if (!clip.looping()) {
    for (const AnimationEvent& e : events) {
      // An event at 0.5 fires in the window from 0.48 to 0.52 and not in the next one, which
      // leaves out everything up to its start at 0.52. An event at 0 needs the inclusive first
      // window.
      bool after = inclusive ? e.time >= from : e.time > from;
      if (!after || e.time > to) continue;
      if (Flow f = dispatch(e); f != Flow::Go) return f;
    }
    return Flow::Go;
  }
  // Loop k shows event e at k * length + e; walk the loops this window touches in order so a long
  // frame still fires each pass, oldest first.
  const double length = clip.length();
  // Starting two loops early is only slack, since the bounds below decide exactly. It is needed
  // for an event at the clip's end, which belongs to loop k but falls where loop k + 1 begins.
  const auto firstLoop = static_cast<long long>(std::max(0.0, std::floor(from / length) - 2));
  const auto lastLoop = static_cast<long long>(std::floor(to / length));
  for (long long k = firstLoop; k <= lastLoop; ++k) {
    for (const AnimationEvent& e : events) {
      double offset = e.time / length;
      // Same rule as in passes, counted in loops. With length 1, a window from 0.9 to 2.1 and an
      // event at 0.5, lo and hi are both 1, so it fires once, at 1.5.
      double lo = inclusive ? std::ceil(from / length - offset) : std::floor(from / length - offset) + 1;
      double hi = std::floor(to / length - offset);
      if (static_cast<double>(k) < std::max(0.0, lo) || static_cast<double>(k) > hi) continue;
      if (Flow f = dispatch(e); f != Flow::Go) return f;
    }
  }
  return Flow::Go;
}

// Returns the first transition that is ready, with those from any state tried before the state's
// own, so list order is priority. Null means the layer stays where it is.
const Transition* Animator::pickTransition(const AnimatorController::Layer& layer, int state, double from, double to,
                                           bool inclusive) const {
  const AnimatorController::State& st = layer.states[static_cast<std::size_t>(state)];
  const double length = st.clip.length();
  auto exitReached = [&](float exitTime) {
    if (length <= 0) return exitTime <= 1.0f;  // a zero-length state is over as soon as it starts
    // In a looping clip the exit point counts only in the update that crosses it. If the
    // conditions fail then, the transition waits for the next loop.
    if (st.clip.looping()) return passes(exitTime, from / length, to / length, inclusive);
    // In a clip that does not loop the exit point stays reached: with length 2 and exit time 0.75,
    // conditions met at any time from 1.5 seconds on let it fire.
    return to / length >= exitTime;
  };
  auto ready = [&](const Transition& t) { return (!t.exitTime || exitReached(*t.exitTime)) && conditionsHold(t); };
  // A transition into the current state needs toSelf; without that test a bool that stays true
  // would restart the state on every update.
  for (const Transition& t : layer.anyState)
    if ((t.to != state || t.toSelf) && ready(t)) return &t;
  for (const Transition& t : st.transitions)
    if (ready(t)) return &t;
  return nullptr;
}

bool Animator::conditionsHold(const Transition& t) const {
  // Conditions and parameter indexes are parallel lists. All conditions must hold, and an empty
  // list holds, leaving the exit time as the only gate.
  for (std::size_t k = 0; k < t.conditions.size(); ++k) {
    const Condition& cond = t.conditions[k];
    auto p = static_cast<std::size_t>(t.parameters[k]);
    const Value& v = params_[p];
    bool isFloat = bound_->parameters()[p].type == ParameterType::Float;
    // Integers are compared as floats, which is exact up to 16,777,216 in size.
    float x = isFloat ? v.f : static_cast<float>(v.i);
    bool holds = false;
    switch (cond.mode) {
      case Condition::Mode::If:
        holds = v.b;
        break;
      case Condition::Mode::IfNot:
        holds = !v.b;
        break;
      case Condition::Mode::Greater:
        holds = x > cond.threshold;
        break;
      case Condition::Mode::Less:
        holds = x < cond.threshold;
        break;
      case Condition::Mode::Equals:
        holds = x == cond.threshold;
        break;
      case Condition::Mode::NotEqual:
        holds = x != cond.threshold;
        break;
    }
    if (!holds) return false;
  }
  return true;
}

}  // namespace platform
