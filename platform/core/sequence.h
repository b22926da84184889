// Timed sequences: C++20 coroutines that read like a timeline.
//
//   Sequence Blink(SceneObject* sign) {        // parameters by value: a reference may dangle
//     for (int i = 0; i < 3; ++i) {
//       sign->SetActive(true);  co_await waitSeconds(0.2f);
//       sign->SetActive(false); co_await waitSeconds(0.2f);
//     }
//   }
//   startSequence(Blink(warning));             // from a component, which then owns it
//
// waitSeconds counts game time, so it holds while the time scale is 0; nextFrame resumes on the next
// frame whatever the time scale; waitRealSeconds counts unscaled time. A sequence stops (its frame is
// destroyed at the suspension point) when its owner's object is deactivated or destroyed.
#pragma once

#include <coroutine>
#include <cstddef>
#include <exception>
#include <functional>
#include <utility>

namespace platform {

class Scheduler;

class Sequence {
 public:
  enum class Wait { None, GameTime, RealTime, Frame, Until };
  struct promise_type {
    Wait wait = Wait::None;
    double wakeAt = 0;            // game or real time, by wait
    long long wakeFrame = 0;      // frame count for Wait::Frame
    std::function<bool()> until;  // for Wait::Until
    Scheduler* scheduler = nullptr;

    Sequence get_return_object() { return Sequence{std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }  // game code throws nothing

    // A sequence's frame comes from a fixed store of blocks made with the program, not from the
    // heap: a rocket wave or a blinking sign starting minutes into a session must not be the frame
    // that allocates. A frame too large for a block, or one past the store, uses the heap.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle h) : h_(h) {}
  Sequence(Sequence&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) {
      reset();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() { reset(); }

  bool valid() const { return static_cast<bool>(h_); }
  bool done() const { return !h_ || h_.done(); }
  Handle release() { return std::exchange(h_, {}); }

 private:
  void reset() {
    if (h_) {
      h_.destroy();
      h_ = {};
    }
  }
  Handle h_{};
};

struct WaitSecondsAwaiter {
  float seconds;
  bool realTime;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept;
  void await_resume() const noexcept {}
};
struct NextFrameAwaiter {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept;
  void await_resume() const noexcept {}
};
struct WaitUntilAwaiter {
  std::function<bool()> condition;
  bool await_ready() const { return condition(); }
  void await_suspend(Sequence::Handle h) noexcept;
  void await_resume() const noexcept {}
};

// Game seconds (scaled); 0 or less still yields until the next frame's turn.
inline WaitSecondsAwaiter waitSeconds(float seconds) { return {seconds, false}; }
inline WaitSecondsAwaiter waitRealSeconds(float seconds) { return {seconds, true}; }
inline NextFrameAwaiter nextFrame() { return {}; }
// Checked once per frame after the frame's components have run.
inline WaitUntilAwaiter waitUntil(std::function<bool()> condition) { return {std::move(condition)}; }

}  // namespace platform
