// The base of every behaviour in the scene. A component belongs to one SceneObject and receives the
// runtime's hooks in the order documented in docs/runtime.md:
//   onCreate -> onActivate -> onFirstFrame -> (each step) onPhysicsStep, contacts -> (each frame)
//   onFrame, delayed calls and sequences, onLateFrame, rendering, onGui -> onDeactivate -> onDestroy.
// Hooks run only while the component is enabled and its object is active in the hierarchy
// (onCreate and onDestroy run regardless).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/sequence.h"

namespace platform {

class SceneObject;
class Transform;
class Scene;
class WalkList;

// The per-step and per-frame hooks. The scene walks, for each, only the active components whose
// class overrides it, so a component without onFrame costs nothing in a frame.
enum class Tick : std::uint8_t { PhysicsStep, Frame, LateFrame, Gui };
inline constexpr int kTickCount = 4;

// The contact hooks, one bit each, so physics can leave out a note that nobody on its object would
// act on (most of a busy road's contacts end at a road piece or a coin that hears nothing).
enum class ContactHook : std::uint8_t { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionExit };
constexpr std::uint8_t contactHookBit(ContactHook h) {
  return static_cast<std::uint8_t>(1u << static_cast<unsigned>(h));
}
inline constexpr std::uint8_t kAllContactHooks = 0x1f;

class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  SceneObject& object() const { return *object_; }
  Transform& transform() const;
  Scene& scene() const;

  bool enabled() const { return enabled_; }
  // Disabling calls onDeactivate (and stops the component's sequences) if the object is active.
  void setEnabled(bool on);
  bool isActiveAndEnabled() const;

  // ---- hooks ----
  virtual void onCreate() {}
  virtual void onActivate() {}
  virtual void onDeactivate() {}
  virtual void onFirstFrame() {}
  virtual void onPhysicsStep() {}
  virtual void onFrame() {}
  virtual void onLateFrame() {}
  virtual void onGui() {}
  virtual void onDestroy() {}
  virtual void onTriggerEnter(SceneObject& /*other*/) {}
  virtual void onTriggerStay(SceneObject& /*other*/) { hearsTriggerStay = false; }
  virtual void onTriggerExit(SceneObject& /*other*/) {}
  virtual void onCollisionEnter(SceneObject& /*other*/) {}
  virtual void onCollisionExit(SceneObject& /*other*/) {}
  virtual void onFocusChanged(bool /*hasFocus*/) {}
  virtual void onPauseChanged(bool /*paused*/) {}
  // Whether onTriggerStay does anything: stays go only to components that hear them, and none are
  // queued for an object that has none. The empty onTriggerStay clears it when it first runs, so a
  // component that does not override it soon costs nothing (an override must not call it); a
  // component may clear it itself, for good.
  bool hearsTriggerStay = true;
  // Which contact hooks this component's class overrides (bits of contactHookBit), found at add<T>().
  std::uint8_t contactHooks() const { return contactHooks_; }

  // ---- deferred work (see Scheduler) ----
  // Runs fn after `seconds` of game time. Delayed calls survive deactivation but die with the object.
  void invoke(std::string_view name, float seconds, std::function<void()> fn);
  void invokeRepeating(std::string_view name, float first, float interval, std::function<void()> fn);
  void cancelInvoke(std::string_view name);
  void cancelInvoke();
  bool isInvoking(std::string_view name) const;
  // Takes ownership of a sequence and runs it until it ends or the object is deactivated.
  void startSequence(Sequence sequence);
  void stopSequences();

  // ---- operations by name (animation events, UI buttons, messages) ----
  void handle(std::string name, std::function<void()> fn) { operations_.emplace_back(std::move(name), std::move(fn)); }
  // Runs the operation if this component declared it; false if it has none of that name.
  bool call(std::string_view name);
  // The names declared with handle(), in that order: tools and tests check a scene's animation
  // events against their receivers with them.
  std::vector<std::string_view> operationNames() const {
    std::vector<std::string_view> names;
    names.reserve(operations_.size());
    for (const auto& op : operations_) names.emplace_back(op.first);
    return names;
  }

 private:
  SceneObject* object_ = nullptr;
  std::uint64_t order_ = 0;  // creation order in the scene: the order every walk visits components in
  std::uint8_t ticks_ = 0;   // bit per Tick this component's class overrides (see tickHooksOf)
  std::uint8_t contactHooks_ = kAllContactHooks;  // see contactHooksOf
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool activeHooked_ = false;  // onActivate has run without a matching onDeactivate
  std::vector<std::pair<std::string, std::function<void()>>> operations_;
  friend class SceneObject;
  friend class Scene;
  friend class WalkList;
};

// Which tick hooks T overrides, found from the type at add<T>() time. Name lookup from T finds
// Component's own hook exactly when no class between them declares it. A hook that cannot be named
// from here (declared private or protected, or overloaded) counts as overridden: walking a component
// needlessly costs a call, skipping one that ticks would be a fault.
namespace detail {
#define LANEFIRE_TICK_HOOK(hook)                                              \
  template <class T>                                                          \
  constexpr bool overrides_##hook() {                                         \
    if constexpr (requires { &T::hook; })                                     \
      return !std::is_same_v<decltype(&T::hook), decltype(&Component::hook)>; \
    else                                                                      \
      return true;                                                            \
  }
LANEFIRE_TICK_HOOK(onPhysicsStep)
LANEFIRE_TICK_HOOK(onFrame)
LANEFIRE_TICK_HOOK(onLateFrame)
LANEFIRE_TICK_HOOK(onGui)
LANEFIRE_TICK_HOOK(onTriggerEnter)
LANEFIRE_TICK_HOOK(onTriggerStay)
LANEFIRE_TICK_HOOK(onTriggerExit)
LANEFIRE_TICK_HOOK(onCollisionEnter)
LANEFIRE_TICK_HOOK(onCollisionExit)
#undef LANEFIRE_TICK_HOOK
}  // namespace detail

constexpr std::uint8_t tickBit(Tick t) { return static_cast<std::uint8_t>(1u << static_cast<unsigned>(t)); }

template <class T>
constexpr std::uint8_t tickHooksOf() {
  std::uint8_t bits = 0;
  if (detail::overrides_onPhysicsStep<T>()) bits |= tickBit(Tick::PhysicsStep);
  if (detail::overrides_onFrame<T>()) bits |= tickBit(Tick::Frame);
  if (detail::overrides_onLateFrame<T>()) bits |= tickBit(Tick::LateFrame);
  if (detail::overrides_onGui<T>()) bits |= tickBit(Tick::Gui);
  return bits;
}

// Which contact hooks T overrides, by the same rule as tickHooksOf: one that cannot be told apart
// counts as overridden.
template <class T>
constexpr std::uint8_t contactHooksOf() {
  std::uint8_t bits = 0;
  if (detail::overrides_onTriggerEnter<T>()) bits |= contactHookBit(ContactHook::TriggerEnter);
  if (detail::overrides_onTriggerStay<T>()) bits |= contactHookBit(ContactHook::TriggerStay);
  if (detail::overrides_onTriggerExit<T>()) bits |= contactHookBit(ContactHook::TriggerExit);
  if (detail::overrides_onCollisionEnter<T>()) bits |= contactHookBit(ContactHook::CollisionEnter);
  if (detail::overrides_onCollisionExit<T>()) bits |= contactHookBit(ContactHook::CollisionExit);
  return bits;
}

}  // namespace platform
