#include "platform/core/sequence.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <new>

namespace platform {

namespace {

// Sized from the game's sequences: their frames are 100 to 300 bytes, and a few dozen run at once
// at the busiest (signs blinking, waves, panels animating).
constexpr std::size_t kBlockSize = 512;
constexpr std::size_t kBlockCount = 128;

struct FrameStore {
  alignas(std::max_align_t) std::byte blocks[kBlockCount][kBlockSize];
  std::array<int, kBlockCount> free{};  // a stack of free block indices
  std::size_t freeCount = kBlockCount;
  std::atomic_flag busy = ATOMIC_FLAG_INIT;  // sequences run on the main thread; tests may not

  FrameStore() {
    for (std::size_t i = 0; i < kBlockCount; ++i) free[i] = static_cast<int>(kBlockCount - 1 - i);
  }
  void lock() {
    while (busy.test_and_set(std::memory_order_acquire)) {
    }
  }
  void unlock() { busy.clear(std::memory_order_release); }
  bool owns(const void* p) const {
    const auto* b = static_cast<const std::byte*>(p);
    return b >= &blocks[0][0] && b < &blocks[0][0] + sizeof blocks;
  }
};

FrameStore& store() {
  static FrameStore s;  // made on first use, so no order-of-initialisation question
  return s;
}

}  // namespace

void* Sequence::promise_type::operator new(std::size_t size) {
  if (size <= kBlockSize) {
    FrameStore& s = store();
    s.lock();
    if (s.freeCount > 0) {
      void* p = s.blocks[s.free[--s.freeCount]];
      s.unlock();
      return p;
    }
    s.unlock();
  }
  return ::operator new(size);
}

void Sequence::promise_type::operator delete(void* frame, std::size_t) noexcept {
  FrameStore& s = store();
  if (!s.owns(frame)) {
    ::operator delete(frame);
    return;
  }
  const auto index = static_cast<std::size_t>(static_cast<std::byte*>(frame) - &s.blocks[0][0]) / kBlockSize;
  s.lock();
  s.free[s.freeCount++] = static_cast<int>(index);
  s.unlock();
}

}  // namespace platform
