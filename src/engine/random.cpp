// xoshiro256** seeded through splitmix64, with unbiased range mappings.
#include "engine/random.h"

namespace cove {

namespace {

uint64_t SplitMix64(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

// Float steps of 1/(2^24 - 1): 2^24 evenly spaced values from exactly 0 to exactly 1.
constexpr uint32_t kUnitSteps = (1u << 24) - 1;

}  // namespace

Random::Random(uint64_t seed) { Seed(seed); }

void Random::Seed(uint64_t seed) {
  // splitmix64 never yields four zero words in a row, the one state xoshiro cannot leave.
  for (uint64_t& s : state_) s = SplitMix64(seed);
}

uint64_t Random::NextU64() {
  const uint64_t result = Rotl(state_[1] * 5, 7) * 9;
  const uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = Rotl(state_[3], 45);
  return result;
}

int32_t Random::Range(int32_t min, int32_t maxExclusive) {
  if (maxExclusive <= min) return min;
  const uint32_t span =
      static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - static_cast<int64_t>(min));
  // Lemire's multiply-and-reject: no modulo bias, rarely more than one draw.
  uint64_t m = (NextU64() >> 32) * span;
  uint32_t low = static_cast<uint32_t>(m);
  if (low < span) {
    const uint32_t threshold = static_cast<uint32_t>(-span) % span;
    while (low < threshold) {
      m = (NextU64() >> 32) * span;
      low = static_cast<uint32_t>(m);
    }
  }
  return static_cast<int32_t>(static_cast<int64_t>(min) + static_cast<int64_t>(m >> 32));
}

float Random::Value() {
  const auto steps = static_cast<uint32_t>(NextU64() >> 40);  // 24 bits: 0 ... kUnitSteps
  return static_cast<float>(static_cast<double>(steps) / kUnitSteps);
}

float Random::Range(float min, float max) {
  // In double so that a range as wide as the whole float line cannot overflow.
  const double v = static_cast<double>(Value());
  const auto r = static_cast<float>(static_cast<double>(min) +
                                    (static_cast<double>(max) - static_cast<double>(min)) * v);
  // Rounding can step just past an end when the ends differ wildly in magnitude.
  const float lo = min < max ? min : max;
  const float hi = min < max ? max : min;
  return r < lo ? lo : (r > hi ? hi : r);
}

}  // namespace cove
