// The one source of random numbers, seeded per engine so a headless run replays exactly.
// Range(int a, int b) never returns b; Range(float a, float b) may return either end.
#pragma once

#include <cstdint>

namespace platform {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { reseed(seed); }
  void reseed(std::uint64_t seed);
  std::uint64_t seed() const { return seed_; }

  // Integer in [a, b); a when b <= a.
  int Range(int a, int b);
  // Float in [a, b], both ends included.
  float Range(float a, float b);
  // Float in [0, 1], both ends included.
  float value();

  std::uint64_t next();  // raw 64 bits

 private:
  std::uint64_t seed_ = 1;
  std::uint64_t s_[4] = {};
};

}  // namespace platform
