/*
 * Runs delayed calls and resumes coroutine sequences, both kept in vectors and advanced by
 * update(). A sequence that waits leaves its wake condition in its promise through one of the
 * awaiters below, and due() checks it on later updates. Stopping or cancelling marks an entry
 * dead; compact() erases it at once outside an update and at the end of one otherwise, so the
 * indices update() uses stay valid.
 */
#include "platform/core/scheduler.h"

#include <algorithm>

#include "platform/core/time.h"

namespace platform {

Scheduler::~Scheduler() {
  // start() took the handles over from their Sequence, so the frames are freed here. A coroutine
  // that is still running may not be destroyed.
  for (auto& s : sequences_)
    if (s.handle && s.handle != resuming_) s.handle.destroy();
}

double Scheduler::gameTime() const { return time_->time; }
double Scheduler::realTime() const { return time_->unscaledTime; }
long long Scheduler::frame() const { return time_->frameCount; }

void Scheduler::invoke(Component* owner, std::string_view name, float seconds, float repeat, std::function<void()> fn) {
  Call c{owner};
  c.nameLength = std::min(name.size(), kMaxNameLength);
  std::copy_n(name.data(), c.nameLength, c.nameChars.data());
  c.due = time_->time + std::max(0.0f, seconds);
  c.repeat = repeat;
  c.fn = std::move(fn);
  calls_.push_back(std::move(c));
}

void Scheduler::cancel(const Component* owner, std::string_view name) {
  // The name is cut just as invoke() cuts it, so a long name still matches. Names sharing their
  // first 47 characters count as the same.
  for (auto& c : calls_)
    if (c.owner == owner && (name.empty() || c.name() == name.substr(0, kMaxNameLength))) c.dead = true;
  if (!updating_) compact();
}

bool Scheduler::isInvoking(const Component* owner, std::string_view name) const {
  return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
    return !c.dead && c.owner == owner && (name.empty() || c.name() == name.substr(0, kMaxNameLength));
  });
}

void Scheduler::start(Component* owner, Sequence sequence) {
  Sequence::Handle h = sequence.release();
  if (!h) return;
  h.promise().scheduler = this;
  h.promise().wait = Sequence::Wait::None;  // runs to its first wait on the next update
  sequences_.push_back({owner, h});
}

void Scheduler::stopSequences(const Component* owner) {
  for (auto& s : sequences_) {
    if (s.owner != owner || s.dead) continue;
    s.dead = true;
    if (s.handle == resuming_) {
      killResuming_ = true;  // destroyed once it suspends
    } else {
      // The handle is cleared below and the entry marked dead, so the frame is not destroyed a
      // second time.
      s.handle.destroy();
    }
    s.handle = s.handle == resuming_ ? s.handle : Sequence::Handle{};
  }
  if (!updating_) compact();
}

void Scheduler::forget(const Component* owner) {
  cancel(owner, {});
  stopSequences(owner);
}

bool Scheduler::due(const Sequence::promise_type& p) const {
  switch (p.wait) {
    case Sequence::Wait::None:
      return true;
    case Sequence::Wait::GameTime:
      return time_->time >= p.wakeAt;
    case Sequence::Wait::RealTime:
      return time_->unscaledTime >= p.wakeAt;
    case Sequence::Wait::Frame:
      return time_->frameCount >= p.wakeFrame;
    case Sequence::Wait::Until:
      return !p.until || p.until();
  }
  return true;
}

void Scheduler::update() {
  updating_ = true;
  // Delayed calls: those added while running wait for the next update (their time has not come
  // within this frame unless zero, and a zero-delay call made from a call runs next frame).
  std::size_t n = calls_.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (calls_[i].dead || time_->time < calls_[i].due) continue;
    // Taken out of the vector, which may grow while it runs. A one-shot call gives its function up
    // (no copy, so no allocation for a big capture); a repeating one keeps it for next time.
    std::function<void()> fn;
    if (calls_[i].repeat > 0) {
      fn = calls_[i].fn;
      // Advances from the old due time, not from now, and fires once per update. With due 12,
      // repeat 0.5 and the time at 12.7, it fires now and again next update, then waits for 13.
      calls_[i].due += calls_[i].repeat;
    } else {
      fn = std::move(calls_[i].fn);
      // Marked before the function runs, so the function can schedule the same name again and
      // isInvoking() no longer counts this one.
      calls_[i].dead = true;
    }
    fn();
  }
  // Counted after the delayed calls, so a sequence started by one of them begins in this update,
  // while one started by another sequence waits for the next.
  std::size_t m = sequences_.size();
  for (std::size_t i = 0; i < m; ++i) {
    if (sequences_[i].dead) continue;
    Sequence::Handle h = sequences_[i].handle;
    if (!due(h.promise())) continue;
    h.promise().wait = Sequence::Wait::None;
    h.promise().until = nullptr;
    resuming_ = h;
    killResuming_ = false;
    h.resume();
    resuming_ = {};
    // Here the coroutine is suspended again or finished, so a stop requested while it ran can now
    // free it.
    if (killResuming_ || h.done()) {
      h.destroy();
      sequences_[i].dead = true;
      sequences_[i].handle = {};
    }
  }
  updating_ = false;
  compact();
}

void Scheduler::compact() {
  calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const Call& c) { return c.dead; }), calls_.end());
  sequences_.erase(std::remove_if(sequences_.begin(), sequences_.end(), [](const Running& r) { return r.dead; }),
                   sequences_.end());
}

std::size_t Scheduler::pendingCalls() const {
  return static_cast<std::size_t>(std::count_if(calls_.begin(), calls_.end(), [](const Call& c) { return !c.dead; }));
}
std::size_t Scheduler::runningSequences() const {
  return static_cast<std::size_t>(
      std::count_if(sequences_.begin(), sequences_.end(), [](const Running& r) { return !r.dead; }));
}

void WaitSecondsAwaiter::await_suspend(Sequence::Handle h) const noexcept {
  auto& p = h.promise();
  p.wait = realTime ? Sequence::Wait::RealTime : Sequence::Wait::GameTime;
  double now = realTime ? p.scheduler->realTime() : p.scheduler->gameTime();
  // At time 10 a wait of 1.5 gives 11.5, and the first update at or past that resumes it.
  p.wakeAt = now + (seconds > 0 ? seconds : 0);
  if (seconds <= 0) {  // still yields: resume on the next frame
    p.wait = Sequence::Wait::Frame;
    p.wakeFrame = p.scheduler->frame() + 1;
  }
}

void NextFrameAwaiter::await_suspend(Sequence::Handle h) const noexcept {
  auto& p = h.promise();
  p.wait = Sequence::Wait::Frame;
  p.wakeFrame = p.scheduler->frame() + 1;
}

void WaitUntilAwaiter::await_suspend(Sequence::Handle h) noexcept {
  auto& p = h.promise();
  p.wait = Sequence::Wait::Until;
  // The promise holds the condition from here on, and update() clears it before resuming.
  p.until = std::move(condition);
}

}  // namespace platform
