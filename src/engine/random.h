// Seedable random numbers. The generator and the mapping to ranges are our own,
// so that a seed gives the same game on every standard library.
#pragma once

#include <cstdint>

namespace cove {

class Random {
 public:
  explicit Random(uint64_t seed = 0x5eed5eedULL);
  void Seed(uint64_t seed);

  // Uniform integer in [min, maxExclusive); min when the range is empty.
  int32_t Range(int32_t min, int32_t maxExclusive);
  // Uniform float in [min, max], both ends included.
  float Range(float min, float max);
  // Uniform float in [0, 1].
  float Value();
  uint64_t NextU64();

 private:
  uint64_t state_[4];
};

}  // namespace cove
