#include "platform/physics/contact_tracker.h"

#include <algorithm>

namespace platform {

namespace {
bool isEnterOrStay(ContactEvent e) {
  return e == ContactEvent::TriggerEnter || e == ContactEvent::TriggerStay || e == ContactEvent::CollisionEnter;
}
bool isEnter(ContactEvent e) { return e == ContactEvent::TriggerEnter || e == ContactEvent::CollisionEnter; }
}  // namespace

void ContactTracker::reserve(std::size_t pairs) {
  live_.reserve(pairs);
  next_.reserve(pairs);
  notes_.reserve(pairs * 2);
}

void ContactTracker::add(std::uint32_t slotA, SceneObject* a, std::uint32_t slotB, SceneObject* b, bool trigger) {
  if (slotA > slotB) {
    std::swap(slotA, slotB);
    std::swap(a, b);
  }
  next_.push_back({keyOf(slotA, slotB), a, b, trigger});
}

void ContactTracker::queue(ContactEvent e, const Pair& p) {
  notes_.push_back({e, false, p.key, p.a, p.b});
  notes_.push_back({e, false, p.key, p.b, p.a});
}

void ContactTracker::commit() {
  std::sort(next_.begin(), next_.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
  std::size_t i = 0, j = 0;
  while (i < live_.size() || j < next_.size()) {
    if (j == next_.size() || (i < live_.size() && live_[i].key < next_[j].key)) {
      const Pair& gone = live_[i++];
      queue(gone.trigger ? ContactEvent::TriggerExit : ContactEvent::CollisionExit, gone);
    } else if (i == live_.size() || next_[j].key < live_[i].key) {
      const Pair& fresh = next_[j++];
      queue(fresh.trigger ? ContactEvent::TriggerEnter : ContactEvent::CollisionEnter, fresh);
    } else {
      // Solid pairs hear only enter and exit; triggers hear stay on every step after the first.
      if (next_[j].trigger) queue(ContactEvent::TriggerStay, next_[j]);
      ++i;
      ++j;
    }
  }
  live_.swap(next_);
  next_.clear();
}

void ContactTracker::endPair(const Pair& p) {
  bool enterPendingA = false, enterPendingB = false;
  for (std::size_t k = head_; k < notes_.size(); ++k) {
    ContactNote& n = notes_[k];
    if (n.cancelled || n.key != p.key || !isEnterOrStay(n.event)) continue;
    n.cancelled = true;
    if (isEnter(n.event)) (n.receiver == p.a ? enterPendingA : enterPendingB) = true;
  }
  ContactEvent exit = p.trigger ? ContactEvent::TriggerExit : ContactEvent::CollisionExit;
  if (!enterPendingA) notes_.push_back({exit, false, p.key, p.a, p.b});
  if (!enterPendingB) notes_.push_back({exit, false, p.key, p.b, p.a});
}

void ContactTracker::removeShape(std::uint32_t slot) {
  auto involves = [slot](const Pair& p) {
    return static_cast<std::uint32_t>(p.key >> 32) == slot || static_cast<std::uint32_t>(p.key) == slot;
  };
  for (const Pair& p : live_)
    if (involves(p)) endPair(p);
  live_.erase(std::remove_if(live_.begin(), live_.end(), involves), live_.end());
  next_.erase(std::remove_if(next_.begin(), next_.end(), involves), next_.end());
}

void ContactTracker::forgetObject(const SceneObject* object) {
  for (ContactNote& n : notes_)
    if (n.receiver == object || n.other == object) n.cancelled = true;
  auto involves = [object](const Pair& p) { return p.a == object || p.b == object; };
  live_.erase(std::remove_if(live_.begin(), live_.end(), involves), live_.end());
  next_.erase(std::remove_if(next_.begin(), next_.end(), involves), next_.end());
}

std::size_t ContactTracker::triggerPairCount() const {
  return static_cast<std::size_t>(std::count_if(live_.begin(), live_.end(), [](const Pair& p) { return p.trigger; }));
}

}  // namespace platform
