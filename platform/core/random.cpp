#include "platform/core/random.h"

namespace platform {

namespace {
std::uint64_t splitmix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}
std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::reseed(std::uint64_t seed) {
  seed_ = seed;
  std::uint64_t x = seed;
  for (auto& s : s_) s = splitmix(x);
}

// xoshiro256**: fast, tiny state, and the same sequence on every platform.
std::uint64_t Random::next() {
  const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
  const std::uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 45);
  return result;
}

int Random::Range(int a, int b) {
  if (b <= a) return a;
  auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
  return static_cast<int>(a + static_cast<std::int64_t>(next() % span));
}

float Random::value() {
  // 24 random bits over 2^24 - 1 so that both 0 and 1 can come out.
  return static_cast<float>(next() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float a, float b) {
  float v = a + (b - a) * value();
  // Rounding must not step past the far end.
  if (a <= b) return v < a ? a : (v > b ? b : v);
  return v > a ? a : (v < b ? b : v);
}

}  // namespace platform
