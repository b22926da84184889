/*
 * Replaces global operator new and delete so that the overloads defined here go through
 * countedAlloc and countedFree, which share three atomic counters. Sizes are what
 * malloc_usable_size reports, so the byte totals can exceed what callers asked for. Updates are
 * relaxed: each counter is exact by itself, but readings of two counters need not match while
 * other threads allocate.
 */
#include "tests/support/allocation_counter.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> g_allocations{0};
std::atomic<long> g_inUse{0}, g_peak{0};

void* countedAlloc(std::size_t n) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  // Zero bytes become one, because malloc(0) may return null and that would throw here.
  if (void* p = std::malloc(n ? n : 1)) {
    const long now = g_inUse.fetch_add(static_cast<long>(malloc_usable_size(p)), std::memory_order_relaxed) +
                     static_cast<long>(malloc_usable_size(p));
    long peak = g_peak.load(std::memory_order_relaxed);
    // A failed exchange reloads peak, so with now 80 and peak 50, another thread storing 90 ends
    // the loop and 90 stays.
    while (now > peak && !g_peak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
    }
    return p;
  }
  throw std::bad_alloc();
}

void countedFree(void* p) {
  if (!p) return;
  // The size must be read before free, while the block is still valid.
  g_inUse.fetch_sub(static_cast<long>(malloc_usable_size(p)), std::memory_order_relaxed);
  std::free(p);
}
}  // namespace

long lanefire::testing::allocationCount() { return g_allocations.load(std::memory_order_relaxed); }
long lanefire::testing::heapInUse() { return g_inUse.load(std::memory_order_relaxed); }
long lanefire::testing::heapPeak() { return g_peak.load(std::memory_order_relaxed); }
void lanefire::testing::resetHeapPeak() {
  // Restarts from the bytes held now, not zero.
  g_peak.store(g_inUse.load(std::memory_order_relaxed), std::memory_order_relaxed);
}

// The replacements pair malloc with free on purpose; GCC cannot see that across the inlined
// standard-library callers and warns about a mismatch that is not there.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
[[gnu::noinline]] void* operator new(std::size_t n) { return countedAlloc(n); }
[[gnu::noinline]] void* operator new[](std::size_t n) { return countedAlloc(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  try {
    return countedAlloc(n);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void operator delete(void* p) noexcept { countedFree(p); }
void operator delete[](void* p) noexcept { countedFree(p); }
void operator delete(void* p, std::size_t) noexcept { countedFree(p); }
void operator delete[](void* p, std::size_t) noexcept { countedFree(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { countedFree(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { countedFree(p); }
