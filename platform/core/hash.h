// FNV-1a: a small, stable 64-bit hash of bytes, the same on every run and machine (the stats'
// stateHash relies on that; std::hash promises neither).
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

constexpr std::uint64_t kFnvOffset = 1469598103934665603ULL;

// Folds n bytes into h; start from kFnvOffset.
inline std::uint64_t fnv1a(std::uint64_t h, const void* data, std::size_t n) {
  auto* p = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < n; ++i) {
    h ^= p[i];
    h *= 1099511628211ULL;
  }
  return h;
}

}  // namespace platform
