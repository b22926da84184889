#include "platform/physics/contact_tracker.h"

#include <algorithm>
#include <bit>

#include "platform/core/component.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"

namespace platform {

namespace {
bool isEnterOrStay(ContactEvent e) {
  return e == ContactEvent::TriggerEnter || e == ContactEvent::TriggerStay || e == ContactEvent::CollisionEnter;
}
bool isEnter(ContactEvent e) { return e == ContactEvent::TriggerEnter || e == ContactEvent::CollisionEnter; }

}  // namespace

std::uint64_t ContactTracker::epoch() const { return scene_ ? scene_->componentsAdded() + 1 : 0; }

bool ContactNote::deafIn(const Scene& scene) const { return deafAt != 0 && deafAt == scene.componentsAdded() + 1; }

std::uint8_t ContactTracker::hooksOf(std::uint32_t slot, const SceneObject& o) {
  if (slot >= heard_.size()) heard_.resize(std::size_t{slot} + 1);
  Hearing& memo = heard_[slot];
  const std::uint64_t now = epoch();
  if (now == 0) return kAllContactHooks;
  if (memo.epoch != now) {
    memo = {now, 0, 0, false};
    for (const auto& c : o.components()) memo.hooks |= c->contactHooks();
  }
  return memo.hooks;
}

std::uint64_t ContactTracker::deafAt(ContactEvent e, std::uint32_t slot, const SceneObject& o) {
  return (hooksOf(slot, o) & contactHookBit(hookOf(e))) ? 0 : epoch();
}

// Asked when the stays are queued, so a component added by a handler during that delivery hears
// stays from the next step on. A road piece has a hundred pairs, so the answer is kept per shape: for
// the step when it hears, and until a component is added when it does not (the flag is only ever
// cleared).
bool ContactTracker::hearsStay(std::uint32_t slot, const SceneObject& o) {
  if (!(hooksOf(slot, o) & contactHookBit(ContactHook::TriggerStay))) return false;
  Hearing& memo = heard_[slot];
  if (memo.stayDeaf) return false;
  if (memo.hearsAt == commits_) return true;
  for (const auto& c : o.components())
    if (c->hearsTriggerStay) {
      memo.hearsAt = commits_;
      return true;
    }
  // Without a scene the memo is read afresh each time, so this is never kept.
  memo.stayDeaf = memo.epoch != 0;
  return false;
}

bool ContactTracker::staysHeardAt(std::uint32_t slot) {
  if (quiet_[slot]) return false;
  if (hearsStay(slot, *objects_[slot])) return true;
  quiet_[slot] = quietAt_ != 0;  // without a scene nothing is kept
  return false;
}

// By key, in time that follows the pair count: a radix sort on the two slot numbers packed tight, in
// as few passes as the bucket table allows (two for a world of up to eight thousand shapes, with
// digits no wider than the world needs, so a small world clears a small table), or std::sort for a
// few pairs.
void ContactTracker::sortNext() {
  if (next_.size() < 64) {
    std::sort(next_.begin(), next_.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
    return;
  }
  std::uint32_t top = 0;
  for (const Pair& p : next_) top = std::max(top, highSlot(p.key));
  const int bits = std::bit_width(top);
  auto packed = [bits](const Pair& p) { return (std::uint64_t{lowSlot(p.key)} << bits) | highSlot(p.key); };
  const int passes = std::max(1, (2 * bits + kMaxDigit - 1) / kMaxDigit);
  const int digit = (2 * bits + passes - 1) / passes;
  const std::uint32_t buckets = 1u << digit;
  sorted_.resize(next_.size());
  for (int shift = 0; shift < 2 * bits; shift += digit) {
    std::fill_n(counts_.begin(), buckets + 1, 0u);
    for (const Pair& p : next_) ++counts_[((packed(p) >> shift) & (buckets - 1)) + 1];
    for (std::uint32_t d = 1; d <= buckets; ++d) counts_[d] += counts_[d - 1];
    for (const Pair& p : next_) sorted_[counts_[(packed(p) >> shift) & (buckets - 1)]++] = p;
    next_.swap(sorted_);
  }
}

void ContactTracker::reserve(std::size_t pairs, std::size_t slots) {
  live_.reserve(pairs);
  next_.reserve(pairs);
  sorted_.reserve(pairs);
  heard_.reserve(slots);
  objects_.reserve(slots);
  quiet_.reserve(slots);
  notes_.reserve(pairs * 2);
  bySlot_.reserve(pairs * 2);
  slotStart_.reserve(slots + 2);
}

void ContactTracker::bind(std::uint32_t slot, SceneObject* object) {
  if (slot >= objects_.size()) {
    objects_.resize(std::max<std::size_t>(std::size_t{slot} + 1, 2 * objects_.size()));
    quiet_.resize(objects_.size());
  }
  objects_[slot] = object;
}

void ContactTracker::add(std::uint32_t slotA, std::uint32_t slotB, bool trigger) {
  next_.push_back({keyOf(slotA, slotB), 0, 0, trigger});
}

void ContactTracker::push(ContactEvent e, Pair& p, bool toA, bool toB) {
  p.firstNote = static_cast<std::uint32_t>(notes_.size());
  p.noteCount = static_cast<std::uint8_t>((toA ? 1 : 0) + (toB ? 1 : 0));
  SceneObject* a = lowObject(p);
  SceneObject* b = highObject(p);
  if (toA) notes_.push_back({e, false, a, b, deafAt(e, lowSlot(p.key), *a)});
  if (toB) notes_.push_back({e, false, b, a, deafAt(e, highSlot(p.key), *b)});
}

void ContactTracker::commit() {
  sortNext();
  if (epoch() != quietAt_) {  // a component was added somewhere: ask everyone again
    std::fill(quiet_.begin(), quiet_.end(), std::uint8_t{0});
    quietAt_ = epoch();
  }
  ++commits_;
  triggerPairs_ = 0;
  std::size_t i = 0, j = 0;
  while (i < live_.size() || j < next_.size()) {
    if (i < live_.size() && live_[i].ended) {  // already told
      ++i;
    } else if (j == next_.size() || (i < live_.size() && live_[i].key < next_[j].key)) {
      Pair& gone = live_[i++];
      push(gone.trigger ? ContactEvent::TriggerExit : ContactEvent::CollisionExit, gone, true, true);
    } else if (i == live_.size() || next_[j].key < live_[i].key) {
      Pair& fresh = next_[j++];
      triggerPairs_ += fresh.trigger ? 1 : 0;
      push(fresh.trigger ? ContactEvent::TriggerEnter : ContactEvent::CollisionEnter, fresh, true, true);
    } else {
      // Solid pairs hear only enter and exit; triggers hear stay on every step after the first.
      Pair& going = next_[j];
      triggerPairs_ += going.trigger ? 1 : 0;
      if (going.trigger)
        push(ContactEvent::TriggerStay, going, staysHeardAt(lowSlot(going.key)), staysHeardAt(highSlot(going.key)));
      ++i;
      ++j;
    }
  }
  live_.swap(next_);
  next_.clear();
  ended_ = 0;
  queued_ = true;
  indexSlots();
}

// A counting sort of the pairs by each of their two slots.
void ContactTracker::indexSlots() {
  std::uint32_t top = 0;
  for (const Pair& p : live_) top = std::max(top, highSlot(p.key));
  const std::size_t starts = std::size_t{top} + 2;
  if (starts > slotStart_.capacity()) slotStart_.reserve(std::max(starts, 2 * slotStart_.capacity()));  // not by ones
  slotStart_.assign(starts, 0);
  for (const Pair& p : live_) {
    ++slotStart_[lowSlot(p.key) + 1];
    ++slotStart_[highSlot(p.key) + 1];
  }
  for (std::size_t s = 1; s < slotStart_.size(); ++s) slotStart_[s] += slotStart_[s - 1];
  bySlot_.resize(live_.size() * 2);
  for (std::uint32_t k = 0; k < live_.size(); ++k) {
    bySlot_[slotStart_[lowSlot(live_[k].key)]++] = k;
    bySlot_[slotStart_[highSlot(live_[k].key)]++] = k;
  }
  // Each start now holds the next slot's start: shift back.
  for (std::size_t s = slotStart_.size() - 1; s > 0; --s) slotStart_[s] = slotStart_[s - 1];
  slotStart_[0] = 0;
}

void ContactTracker::endPair(Pair& p) {
  p.ended = true;
  ++ended_;
  triggerPairs_ -= p.trigger ? 1 : 0;
  SceneObject* a = lowObject(p);
  SceneObject* b = highObject(p);
  bool enterPendingA = false, enterPendingB = false;
  if (queued_) {
    // Only notes not yet delivered: the one being delivered now (head_ - 1) has been heard.
    const std::size_t from = std::max<std::size_t>(p.firstNote, head_);
    for (std::size_t k = from; k < std::size_t{p.firstNote} + p.noteCount; ++k) {
      ContactNote& n = notes_[k];
      if (n.cancelled || !isEnterOrStay(n.event)) continue;
      n.cancelled = true;
      if (isEnter(n.event)) (n.receiver == a ? enterPendingA : enterPendingB) = true;
    }
  }
  ContactEvent exit = p.trigger ? ContactEvent::TriggerExit : ContactEvent::CollisionExit;
  if (!enterPendingA) notes_.push_back({exit, false, a, b, deafAt(exit, lowSlot(p.key), *a)});
  if (!enterPendingB) notes_.push_back({exit, false, b, a, deafAt(exit, highSlot(p.key), *b)});
}

void ContactTracker::removeShape(std::uint32_t slot) {
  if (std::size_t{slot} + 1 < slotStart_.size()) {  // else no pair since the last commit
    for (std::uint32_t k = slotStart_[slot]; k < slotStart_[slot + 1]; ++k) {
      Pair& p = live_[bySlot_[k]];
      if (!p.ended) endPair(p);
    }
  }
  // Last, since the exits above read it: the slot's next shape may be another object's.
  if (slot < heard_.size()) heard_[slot] = {};
  if (slot < quiet_.size()) quiet_[slot] = 0;
}

void ContactTracker::forgetObject(const SceneObject* object) {
  for (ContactNote& n : notes_)
    if (n.receiver == object || n.other == object) n.cancelled = true;
  for (Pair& p : live_)
    if (!p.ended && (lowObject(p) == object || highObject(p) == object)) {
      p.ended = true;
      ++ended_;
      triggerPairs_ -= p.trigger ? 1 : 0;
    }
}

}  // namespace platform
