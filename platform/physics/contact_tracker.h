// The bookkeeping behind contact notifications. Box2D only reports pairs with a dynamic body, so the
// world finds every overlapping pair of shapes itself after each step and hands them here; the tracker
// keeps the set from the previous step, turns the difference into enter / stay / exit notifications and
// queues them. The queue is delivered after the step, while game code may activate, deactivate, spawn
// or destroy anything: a shape leaving the world ends its pairs at once and cancels what was still
// pending for them, so every enter a receiver hears is matched by exactly one exit.
//
// Shapes are known by a small slot number the world hands out; a slot is reused only after its shape
// has left (removeShape), so a pair key never names two different overlaps at once.
//
// Cost. A step costs in proportion to the pairs that touch: the pairs are merged with the last step's
// in key order, each pair knows where its own notes wait in the queue, and each slot where its pairs
// are, so a shape leaving touches only its own pairs and notes. A stay is queued only for a receiver
// with a component that hears stays (Component::hearsTriggerStay), since most pairs that go on
// (bullets over the road, coins under traffic) have nobody listening. Likewise a note whose receiver
// has no component overriding its hook is marked deaf when queued, from what is known of the slot's
// object, and the world passes it by without looking at the object (a cache miss each on a big road)
// as long as no component has been added anywhere since.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/component.h"

namespace platform {

class Scene;
class SceneObject;

enum class ContactEvent : std::uint8_t { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionExit };
// Each event is heard by the contact hook of the same name.
constexpr ContactHook hookOf(ContactEvent e) { return static_cast<ContactHook>(e); }
static_assert(hookOf(ContactEvent::CollisionExit) == ContactHook::CollisionExit);

struct ContactNote {
  ContactEvent event;
  bool cancelled = false;
  SceneObject* receiver = nullptr;
  SceneObject* other = nullptr;
  // Not 0: no component of the receiver overrides the hook, and that holds while
  // Scene::componentsAdded() + 1 equals this.
  std::uint64_t deafAt = 0;
  bool deafIn(const Scene& scene) const;
};

class ContactTracker {
 public:
  // The scene whose objects the slots belong to: it says when they may have gained components.
  // Without one every note counts as heard.
  void watch(const Scene& scene) { scene_ = &scene; }
  // The slot now holds a shape of this object: told each time a slot is taken (it is taken again
  // only after removeShape has ended its pairs).
  void bind(std::uint32_t slot, SceneObject* object);
  SceneObject* objectOf(std::uint32_t slot) const { return objects_[slot]; }
  // Collects this step's overlaps: begin, add each pair of bound slots once, then commit.
  void begin() { next_.clear(); }
  void add(std::uint32_t slotA, std::uint32_t slotB, bool trigger);
  // Compares with the previous step and queues, in the order of the pairs' keys: enter for new pairs,
  // stay for trigger pairs that go on (to each side that hears stays), exit for pairs that ended.
  void commit();

  // A shape left the world (deactivated, disabled, destroyed, rebuilt): each of its overlaps ends now.
  // Both objects are told exit, except one whose enter for that pair was still waiting in the queue:
  // that enter is dropped instead, and so is any pending stay.
  void removeShape(std::uint32_t slot);
  // The object is being destroyed: nothing more is delivered to it or about it.
  void forgetObject(const SceneObject* object);

  // Delivers the queue in order as deliver(index); the deliverer may call back into the tracker
  // (removeShape adds exits, delivered in the same drain) and should re-read note(index).cancelled
  // after each handler it runs: destroying an object cancels the note being delivered.
  template <class Deliver>
  void drain(Deliver&& deliver) {
    if (draining_) return;
    draining_ = true;
    for (head_ = 0; head_ < notes_.size();) {
      std::size_t i = head_++;
      if (!notes_[i].cancelled) deliver(i);
    }
    notes_.clear();
    head_ = 0;
    queued_ = false;
    draining_ = false;
  }
  const ContactNote& note(std::size_t i) const { return notes_[i]; }
  std::size_t notesQueued() const { return notes_.size(); }

  std::size_t pairCount() const { return live_.size() - ended_; }
  std::size_t triggerPairCount() const { return triggerPairs_; }
  bool draining() const { return draining_; }
  void reserve(std::size_t pairs, std::size_t slots);

 private:
  // Sixteen bytes: a step sorts and merges every pair there is, a few thousand on a big road, so
  // the objects are looked up by slot (objects_) rather than carried.
  struct Pair {
    std::uint64_t key;
    // The notes the last commit queued for this pair, adjacent in the queue, while that queue lasts
    // (queued_).
    std::uint32_t firstNote = 0;
    std::uint8_t noteCount = 0;
    bool trigger;
    bool ended = false;  // by removeShape or forgetObject since the last commit
  };
  static_assert(sizeof(Pair) == 16);
  static std::uint64_t keyOf(std::uint32_t s, std::uint32_t t) {
    return s < t ? (std::uint64_t{s} << 32) | t : (std::uint64_t{t} << 32) | s;
  }
  static std::uint32_t lowSlot(std::uint64_t key) { return static_cast<std::uint32_t>(key >> 32); }
  static std::uint32_t highSlot(std::uint64_t key) { return static_cast<std::uint32_t>(key); }
  SceneObject* lowObject(const Pair& p) const { return objects_[lowSlot(p.key)]; }
  SceneObject* highObject(const Pair& p) const { return objects_[highSlot(p.key)]; }
  void push(ContactEvent e, Pair& p, bool toA, bool toB);
  void endPair(Pair& p);
  void indexSlots();
  void sortNext();
  bool hearsStay(std::uint32_t slot, const SceneObject& o);
  bool staysHeardAt(std::uint32_t slot);
  std::uint8_t hooksOf(std::uint32_t slot, const SceneObject& o);
  std::uint64_t deafAt(ContactEvent e, std::uint32_t slot, const SceneObject& o);
  std::uint64_t epoch() const;

  std::vector<Pair> live_;              // overlapping after the last step, sorted by key; ended ones stay till the next
  std::vector<Pair> next_;              // being collected for this step
  std::vector<Pair> sorted_;            // sortNext's other half
  static constexpr int kMaxDigit = 13;  // sortNext's widest digit
  std::array<std::uint32_t, (1u << kMaxDigit) + 1> counts_{};
  std::uint32_t commits_ = 0;  // from 1: hearsAt 0 is never now
  // What a slot's object hears, read from its components at `epoch` and kept while no component is
  // added anywhere.
  struct Hearing {
    std::uint64_t epoch = 0;    // epoch() when read; 0: not read
    std::uint32_t hearsAt = 0;  // the commit at which its object was found to hear stays
    std::uint8_t hooks = 0;     // the contact hooks its components override
    bool stayDeaf = false;      // found to have no component that hears stays (that flag is only cleared)
  };
  std::vector<Hearing> heard_;    // by slot
  std::size_t ended_ = 0;         // of live_
  std::size_t triggerPairs_ = 0;  // of live_ not ended
  // live_ by slot: the pairs of slot s are bySlot_[slotStart_[s] .. slotStart_[s + 1]), in key order.
  std::vector<std::uint32_t> slotStart_;
  std::vector<std::uint32_t> bySlot_;
  // The object of each slot's shape (bind): right for every pair not ended.
  std::vector<SceneObject*> objects_;
  // By slot, 1: found to hear no stays, which holds while no component is added anywhere (quietAt_
  // is the epoch it was found at). Most trigger pairs go on from step to step with nobody listening
  // on either side, and this answers for them from a few kilobytes instead of the memos above.
  std::vector<std::uint8_t> quiet_;
  std::uint64_t quietAt_ = 0;
  std::vector<ContactNote> notes_;
  std::size_t head_ = 0;  // first note not yet delivered
  // The queue holds the notes of the last commit: it has not been delivered since. Every pair a
  // commit leaves has its notes in that queue or none, so this tells a pair its notes are still there.
  bool queued_ = false;
  bool draining_ = false;
  const Scene* scene_ = nullptr;
};

}  // namespace platform
