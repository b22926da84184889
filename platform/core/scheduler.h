// Deferred work: delayed calls by name and timed sequences, each owned by a component.
// Both advance after the frame's onFrame hooks, in game time (scaled), so a time scale of 0 holds them.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/sequence.h"

namespace platform {

class Component;
struct Time;

class Scheduler {
 public:
  // Room for this many delayed calls and sequences at once is made up front, so the first ones of a
  // session (a death's delayed sound, say, minutes into play) do not reach for the heap.
  static constexpr std::size_t kReservedCalls = 64;
  static constexpr std::size_t kReservedSequences = 32;

  explicit Scheduler(Time& time) : time_(&time) {
    calls_.reserve(kReservedCalls);
    sequences_.reserve(kReservedSequences);
  }
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // The name is kept in the call itself (up to kMaxNameLength characters; a longer one is cut
  // there), so a call scheduled during play allocates nothing for it.
  void invoke(Component* owner, std::string_view name, float seconds, float repeat, std::function<void()> fn);
  static constexpr std::size_t kMaxNameLength = 47;
  void cancel(const Component* owner, std::string_view name);  // empty name: all of the owner's
  bool isInvoking(const Component* owner, std::string_view name) const;

  void start(Component* owner, Sequence sequence);
  void stopSequences(const Component* owner);
  // Drops everything the owner scheduled (it is being destroyed).
  void forget(const Component* owner);

  // Runs due delayed calls, then resumes due sequences. Called once per frame by the engine.
  void update();

  double gameTime() const;
  double realTime() const;
  long long frame() const;
  std::size_t pendingCalls() const;
  std::size_t runningSequences() const;

 private:
  struct Call {
    Component* owner;
    std::array<char, kMaxNameLength> nameChars{};
    std::size_t nameLength = 0;
    std::string_view name() const { return {nameChars.data(), nameLength}; }
    double due;
    float repeat;  // <= 0: once
    std::function<void()> fn;
    bool dead = false;
  };
  struct Running {
    Component* owner;
    Sequence::Handle handle;
    bool dead = false;
  };
  bool due(const Sequence::promise_type& p) const;
  void compact();

  Time* time_;
  std::vector<Call> calls_;
  std::vector<Running> sequences_;
  Sequence::Handle resuming_{};
  bool killResuming_ = false;
  bool updating_ = false;
};

}  // namespace platform
