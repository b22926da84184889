/*
 * Connects a component to its object and the object's scene. Every call here goes through object_,
 * so it must be attached first, except isActiveAndEnabled(), which checks for null. Delayed calls
 * and sequences are handed to the scene's scheduler with this component as owner.
 */
#include "platform/core/component.h"

#include "platform/core/scene.h"

namespace platform {

Transform& Component::transform() const { return object_->transform; }
Scene& Component::scene() const { return object_->scene(); }

bool Component::isActiveAndEnabled() const { return enabled_ && object_ && object_->activeInHierarchy(); }

void Component::setEnabled(bool on) {
  if (on == enabled_) return;
  enabled_ = on;
  // The flag is already stored, so before creation or on an inactive object nothing else happens.
  if (!created_ || !object_->activeInHierarchy()) return;
  if (on)
    scene().componentActivated(*this);
  else
    scene().componentDeactivated(*this);
}

void Component::invoke(std::string_view name, float seconds, std::function<void()> fn) {
  scene().scheduler().invoke(this, name, seconds, 0, std::move(fn));
}
void Component::invokeRepeating(std::string_view name, float first, float interval, std::function<void()> fn) {
  // An interval of 0 is what invoke() passes for a single call, so zero or less becomes 0.02 s
  // here.
  scene().scheduler().invoke(this, name, first, interval > 0 ? interval : 0.02f, std::move(fn));
}
void Component::cancelInvoke(std::string_view name) {
  // Ignored because cancelInvoke() without arguments passes the empty name.
  if (!name.empty()) scene().scheduler().cancel(this, name);
}
void Component::cancelInvoke() { scene().scheduler().cancel(this, {}); }
bool Component::isInvoking(std::string_view name) const { return scene().scheduler().isInvoking(this, name); }

void Component::startSequence(Sequence sequence) {
  // A sequence started on an inactive object would never be stopped by its deactivation: refuse it,
  // the way an engine refuses to start a coroutine there.
  if (!isActiveAndEnabled()) {
    scene().log().print("Sequence not started: '", object_->name, "' is inactive.");
    return;
  }
  scene().scheduler().start(this, std::move(sequence));
}
void Component::stopSequences() { scene().scheduler().stopSequences(this); }

bool Component::call(std::string_view name) {
  // With duplicate names, the one declared first runs.
  for (auto& [n, fn] : operations_)
    if (n == name) {
      fn();
      return true;
    }
  return false;
}

}  // namespace platform
