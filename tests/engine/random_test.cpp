// Seeded random numbers: reproducible sequences, range ends, rough uniformity.
#include "engine/random.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>

namespace cove {
namespace {

// Checks the generator in two ways: by exact sequence, where equal seeds must give equal draws,
// and by the values drawn, where ranges must keep to their ends and fill evenly. The tests use
// fixed seeds, so a run that passes once gives the same draws next time. The statistical limits
// are therefore checks on a known sequence, not on chance.
TEST(Random, SameSeedSameSequence) {
  Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const uint64_t x = a.NextU64();
    EXPECT_EQ(x, b.NextU64());
    // The |= does not short-circuit, so c is drawn from on each pass and stays in step with a.
    differs |= x != c.NextU64();
  }
  EXPECT_TRUE(differs);
  // Reseeding after 100 draws must restart the sequence, with nothing left over from before.
  a.Seed(42);
  Random fresh(42);
  EXPECT_EQ(a.Range(0, 1000), fresh.Range(0, 1000));
  EXPECT_EQ(a.Value(), fresh.Value());
}

TEST(Random, SequenceIsPinnedAcrossBuilds) {
  // xoshiro256** seeded by splitmix64; a change here changes every seeded game.
  Random zero(0);
  EXPECT_EQ(zero.NextU64(), 0x99ec5f36cb75f2b4ULL);
  EXPECT_EQ(zero.NextU64(), 0xbf6e1f784956452aULL);
  EXPECT_EQ(zero.NextU64(), 0x1a5f849d4933e6e0ULL);
  Random answer(42);
  EXPECT_EQ(answer.NextU64(), 0x15780b2e0c2ec716ULL);
}

TEST(Random, IntRangeIncludesMinExcludesMax) {
  Random rng(7);
  struct Case {
    int32_t min, max;
  };
  const Case cases[] = {{0, 1}, {-3, 3}, {10, 12},
                        {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max));
    // Both start at the opposite end, so the first draw replaces them.
    int32_t lo = c.max, hi = c.min;
    for (int i = 0; i < 10000; ++i) {
      const int32_t v = rng.Range(c.min, c.max);
      ASSERT_GE(v, c.min);
      ASSERT_LT(v, c.max);
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
    // Widened to 64 bits because the last case's width does not fit in an int32_t. Only narrow
    // ranges can be expected to show both ends in 10000 draws: -3..3 must give -3 and 2.
    if (static_cast<int64_t>(c.max) - c.min <= 10) {
      EXPECT_EQ(lo, c.min);
      EXPECT_EQ(hi, c.max - 1);
    }
  }
}

TEST(Random, EmptyIntRangeGivesMin) {
  Random rng(7);
  EXPECT_EQ(rng.Range(5, 5), 5);
  EXPECT_EQ(rng.Range(5, 2), 5);
  EXPECT_EQ(rng.Range(-1, -8), -1);
}

TEST(Random, FloatRangeReachesBothEnds) {
  // 2^24 evenly spaced values, so each end turns up about once in 16.7 million
  // draws; this seed was picked because it shows both within 220 000.
  Random rng(18642);
  bool sawZero = false, sawOne = false;
  for (int i = 0; i < 250000 && !(sawZero && sawOne); ++i) {
    const float v = rng.Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    sawZero |= v == 0.0f;
    sawOne |= v == 1.0f;
  }
  EXPECT_TRUE(sawZero);
  EXPECT_TRUE(sawOne);
}

TEST(Random, FloatRangeStaysWithinItsEnds) {
  Random rng(3);
  struct Case {
    float min, max;
  };
  // Covers reversed ends and a range so wide that max - min overflows a float to infinity.
  const Case cases[] = {{-2.5f, 7.0f},
                        {7.0f, -2.5f},
                        {-1e30f, 1e-30f},
                        {-std::numeric_limits<float>::max(), std::numeric_limits<float>::max()}};
  for (const Case& c : cases) {
    const float lo = std::min(c.min, c.max), hi = std::max(c.min, c.max);
    for (int i = 0; i < 10000; ++i) {
      const float v = rng.Range(c.min, c.max);
      ASSERT_GE(v, lo) << c.min << ".." << c.max;
      ASSERT_LE(v, hi) << c.min << ".." << c.max;
    }
  }
  EXPECT_EQ(rng.Range(2.0f, 2.0f), 2.0f);
}

TEST(Random, RoughlyUniform) {
  Random rng(2026);
  constexpr int kDraws = 200000;
  std::array<int, 10> ints{}, floats{};
  for (int i = 0; i < kDraws; ++i) {
    ++ints[static_cast<size_t>(rng.Range(0, 10))];
    // The float range can return 10.0f itself, which would index past the last bucket, so it is
    // capped into bucket 9.
    ++floats[static_cast<size_t>(std::min(9.0f, rng.Range(0.0f, 10.0f)))];
  }
  for (size_t b = 0; b < 10; ++b) {
    EXPECT_NEAR(ints[b], kDraws / 10, kDraws / 100) << "int bucket " << b;
    EXPECT_NEAR(floats[b], kDraws / 10, kDraws / 100) << "float bucket " << b;
  }
}

TEST(Random, WideIntRangeHasNoModuloBias) {
  // Over 3 * 2^30 values, a plain modulo of 32 random bits would put half the
  // draws into the first third.
  Random rng(5);
  const int32_t min = std::numeric_limits<int32_t>::min();
  // The range runs from -2^31 up to 2^30, and its first third ends at -2^30.
  const auto max = static_cast<int32_t>(static_cast<int64_t>(min) + (3LL << 30));
  const int32_t firstThird = min + (1 << 30);
  constexpr int kDraws = 90000;
  int low = 0;
  for (int i = 0; i < kDraws; ++i) low += rng.Range(min, max) < firstThird;
  // An even spread puts about 30000 of the 90000 draws in the first third; the biased one would
  // put about 45000 there.
  EXPECT_NEAR(low, kDraws / 3, kDraws / 100);
}

}  // namespace
}  // namespace cove
