// Tests of BigDigit: normal form, the bit-exact alignment of addition and
// subtraction against the plain division loop, operators, comparisons, powers,
// the display texts and the forms of values outside the type's range.
#include "core/big_digit.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <type_traits>
#include <unordered_set>

namespace cove {

// Readable failure messages (internal to this file; found by gtest through
// argument-dependent lookup).
static void PrintTo(const BigDigit& v, std::ostream* os) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.17g", v.Mantissa());
  *os << "(" << buf << " x 10^" << v.Exponent() << ")";
}

namespace {

constexpr int64_t kMaxE = std::numeric_limits<int64_t>::max();
constexpr int64_t kMinE = std::numeric_limits<int64_t>::min();
constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

BigDigit Raw(double m, int64_t e) {
  BigDigit v;
  v.SetMantissa(m);
  v.SetExponent(e);
  return v;
}

bool SameBits(const BigDigit& a, const BigDigit& b) {
  return std::bit_cast<uint64_t>(a.Mantissa()) == std::bit_cast<uint64_t>(b.Mantissa()) &&
         a.Exponent() == b.Exponent();
}

bool InNormalForm(const BigDigit& v) {
  const double a = std::fabs(v.Mantissa());
  return (v.Mantissa() == 0.0 && v.Exponent() == 0) || (a >= 1.0 && a < 10.0);
}

// ---- The plain loops, as the game computed them; only for finite values in a
// safe exponent range. A zero result is +0 (the type drops the sign of -0).

BigDigit RefNormalize(double m, int64_t e) {
  if (m == 0.0) return Raw(0.0, 0);
  if (std::fabs(m) >= 10.0) {
    while (std::fabs(m) >= 10.0) {
      m /= 10.0;
      ++e;
    }
  } else if (std::fabs(m) < 1.0) {
    while (std::fabs(m) < 1.0) {
      m *= 10.0;
      --e;
    }
  }
  return Raw(m, e);
}

BigDigit RefAdd(const BigDigit& a, const BigDigit& b) {
  if (a.Exponent() == b.Exponent()) {
    return RefNormalize(a.Mantissa() + b.Mantissa(), a.Exponent());
  }
  const bool a_big = a.Exponent() > b.Exponent();
  const BigDigit& big = a_big ? a : b;
  const BigDigit& small = a_big ? b : a;
  double s = small.Mantissa();
  for (int64_t i = 0; i < big.Exponent() - small.Exponent(); ++i) s /= 10.0;
  return RefNormalize(big.Mantissa() + s, big.Exponent());
}

BigDigit RefSub(const BigDigit& a, const BigDigit& b) {
  if (a.Exponent() == b.Exponent()) {
    return RefNormalize(a.Mantissa() - b.Mantissa(), a.Exponent());
  }
  double m1 = a.Mantissa();
  double m2 = b.Mantissa();
  int64_t e = a.Exponent();
  if (a.Exponent() > b.Exponent()) {
    for (int64_t i = 0; i < a.Exponent() - b.Exponent(); ++i) m2 /= 10.0;
  } else {
    for (int64_t i = 0; i < b.Exponent() - a.Exponent(); ++i) m1 /= 10.0;
    e = b.Exponent();
  }
  return RefNormalize(m1 - m2, e);
}

// ---- Shape of the type ----------------------------------------------------

// A cheap value type: two fields, copied and passed like a pair of numbers.
static_assert(sizeof(BigDigit) == 16);
static_assert(std::is_trivially_copyable_v<BigDigit>);
// Plain numbers do not turn into amounts by themselves, so there is no
// addition or subtraction with a scalar.
template <typename T>
concept AddsWith = requires(BigDigit x, T s) { x + s; s + x; };
template <typename T>
concept SubtractsWith = requires(BigDigit x, T s) { x - s; s - x; };
template <typename T>
concept MixesWith = requires(BigDigit x, T s) {
  x * s; s * x; x / s; s / x; x > s; s < x; x >= s; s <= x; x == s; s != x;
};
static_assert(!AddsWith<int> && !AddsWith<double> && !SubtractsWith<int64_t> &&
              !SubtractsWith<float>);
static_assert(MixesWith<int> && MixesWith<int64_t> && MixesWith<float> && MixesWith<double>);

// ---- Normal form ----------------------------------------------------------

struct NormalCase {
  double m;
  int64_t e;
  double want_m;
  int64_t want_e;
};

TEST(BigDigitNormalForm, ConstructorsNormalise) {
  const NormalCase cases[] = {
      {0.0, 42, 0.0, 0},     {-0.0, -7, 0.0, 0},  {0.05, 0, 5.0, -2},   {-250.0, 0, -2.5, 2},
      {1.0, 0, 1.0, 0},      {9.5, 3, 9.5, 3},    {10.0, 0, 1.0, 1},    {0.5, 0, 5.0, -1},
      {-0.001, 5, -1.0, 2},  {100.0, -2, 1.0, 0}, {1.5, -9, 1.5, -9},
  };
  for (const auto& c : cases) {
    const BigDigit v(c.m, c.e);
    EXPECT_TRUE(SameBits(v, Raw(c.want_m, c.want_e))) << c.m << "e" << c.e << " -> "
                                                     << testing::PrintToString(v);
  }
  EXPECT_TRUE(BigDigit(0.0, 42).EqualsZero());
  EXPECT_TRUE(SameBits(BigDigit(-250.0), Raw(-2.5, 2)));
  EXPECT_TRUE(SameBits(BigDigit(), Raw(0.0, 0)));
}

TEST(BigDigitNormalForm, StepsOnePowerOfTenAtATime) {
  // The rounding of each step is kept; no shortcut through logarithms.
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> exponent(-300.0, 300.0);
  for (int i = 0; i < 20000; ++i) {
    const double m = std::pow(10.0, exponent(rng)) * (i % 2 ? -1.0 : 1.0);
    const int64_t e = static_cast<int64_t>(rng() % 2001) - 1000;
    const BigDigit got(m, e);
    EXPECT_TRUE(SameBits(got, RefNormalize(m, e))) << m;
  }
  const double extremes[] = {DBL_MAX, -DBL_MAX, DBL_MIN, std::numeric_limits<double>::denorm_min(),
                             -std::numeric_limits<double>::denorm_min(), 1e-310};
  for (double m : extremes) {
    const BigDigit got(m);
    EXPECT_TRUE(SameBits(got, RefNormalize(m, 0))) << m;
    EXPECT_TRUE(InNormalForm(got)) << m;
  }
}

struct SpecialCase {
  const char* name;
  BigDigit value;
  double want_m;  // NaN: expect NaN
  int64_t want_e;
};

TEST(BigDigitNormalForm, ValuesOutsideTheRangeTakeFixedForms) {
  const SpecialCase cases[] = {
      {"infinite mantissa", BigDigit(kInf, 5), kInf, kMaxE},
      {"negative infinite", BigDigit(-kInf, -5), -kInf, kMaxE},
      {"NaN mantissa", BigDigit(kNaN, 12), kNaN, 0},
      {"exponent past the top", BigDigit(50.0, kMaxE), kInf, kMaxE},
      {"negative past the top", BigDigit(-50.0, kMaxE), -kInf, kMaxE},
      {"exponent past the bottom", BigDigit(0.5, kMinE), 0.0, 0},
      {"top itself is kept", BigDigit(5.0, kMaxE), 5.0, kMaxE},
      {"bottom itself is kept", BigDigit(5.0, kMinE), 5.0, kMinE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (std::isnan(c.want_m)) {
      EXPECT_TRUE(std::isnan(c.value.Mantissa()));
    } else {
      EXPECT_EQ(c.value.Mantissa(), c.want_m);
    }
    EXPECT_EQ(c.value.Exponent(), c.want_e);
  }
}

TEST(BigDigitNormalForm, SettersStoreAsGiven) {
  BigDigit v(3.0);
  v.SetMantissa(250.0);
  v.SetExponent(-4);
  EXPECT_EQ(v.Mantissa(), 250.0);
  EXPECT_EQ(v.Exponent(), -4);
  v.Normalize();
  EXPECT_TRUE(SameBits(v, Raw(2.5, -2)));
}

// ---- Addition and subtraction against the plain loop ----------------------

BigDigit RandomValue(std::mt19937_64& rng, int64_t e) {
  std::uniform_real_distribution<double> mantissa(1.0, 10.0);
  const double m = mantissa(rng);
  return BigDigit((rng() & 1) ? -m : m, e);
}

void ExpectAddSubLikeLoop(const BigDigit& a, const BigDigit& b) {
  const BigDigit sum = a + b;
  const BigDigit difference = a - b;
  const BigDigit reversed = b - a;
  EXPECT_TRUE(SameBits(sum, RefAdd(a, b)))
      << testing::PrintToString(a) << " + " << testing::PrintToString(b) << " = "
      << testing::PrintToString(sum) << ", loop " << testing::PrintToString(RefAdd(a, b));
  EXPECT_TRUE(SameBits(difference, RefSub(a, b)))
      << testing::PrintToString(a) << " - " << testing::PrintToString(b) << " = "
      << testing::PrintToString(difference) << ", loop "
      << testing::PrintToString(RefSub(a, b));
  EXPECT_TRUE(SameBits(reversed, RefSub(b, a)))
      << testing::PrintToString(b) << " - " << testing::PrintToString(a);
}

TEST(BigDigitAddition, MatchesPlainLoopOnRandomPairs) {
  std::mt19937_64 rng(20240611);
  for (int i = 0; i < 200000; ++i) {
    // Mostly the gaps of everyday amounts, some up to a few hundred.
    const int64_t gap = i % 10 == 0 ? static_cast<int64_t>(rng() % 400)
                                    : static_cast<int64_t>(rng() % 30);
    const int64_t e = static_cast<int64_t>(rng() % 200) - 100;
    ExpectAddSubLikeLoop(RandomValue(rng, e), RandomValue(rng, e - gap));
    if (::testing::Test::HasFailure()) return;
  }
}

TEST(BigDigitAddition, MatchesPlainLoopNearRoundingTies) {
  // The divided small mantissa is aimed at a point half a unit in the last
  // place of the big one (the hardest rounding decision), give or take tiny
  // offsets, and at big mantissas that are powers of two, where the gap below
  // is half the gap above.
  std::mt19937_64 rng(99);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  const double bigs_fixed[] = {1.0, 2.0, 4.0, 8.0};
  for (int i = 0; i < 300000; ++i) {
    double big = i % 4 == 0 ? bigs_fixed[rng() % 4] : 1.0 + 9.0 * unit(rng);
    const int ulp_exp = std::ilogb(big) - 52;
    const double ulp = std::ldexp(1.0, ulp_exp);
    const int d = 1 + static_cast<int>(rng() % 22);
    // Target divided value: (k + 1/2 + eps) ulp, or (k + 1/4 + eps) ulp for
    // the gap below a power of two, with k chosen so that the small mantissa
    // lands in [1, 10).
    const double scale = std::pow(10.0, -d);  // size of the divided value
    const double k = std::floor(scale * (1.0 + 9.0 * unit(rng)) / ulp);
    const double quarter = (i % 4 == 0 && (rng() & 1)) ? 0.25 : 0.5;
    const int eps_exp = -static_cast<int>(rng() % 60) - 1;
    const double eps = (rng() % 3 == 0) ? 0.0 : std::ldexp((rng() & 1) ? 1.0 : -1.0, eps_exp);
    const double target = (k + quarter + eps) * ulp;
    if (target <= 0.0) continue;
    const double s = target * std::pow(10.0, d);
    if ((rng() & 1)) big = -big;
    const int64_t e = static_cast<int64_t>(rng() % 40);
    const BigDigit a = Raw(big, e);
    const BigDigit b = Raw((rng() & 1) ? -s : s, e - d);
    ExpectAddSubLikeLoop(a, b);
    if (::testing::Test::HasFailure()) return;
  }
}

TEST(BigDigitAddition, MatchesPlainLoopForZeroAndOffNormalOperands) {
  // A zero big operand (exponent 0) against small fractions, and mantissas
  // set out of normal form, take the plain loop; they must agree with it too.
  std::mt19937_64 rng(5);
  for (int i = 0; i < 3000; ++i) {
    const int64_t gap = 1 + static_cast<int64_t>(rng() % 340);
    ExpectAddSubLikeLoop(BigDigit::zero, RandomValue(rng, -gap));
    const double odd[] = {1e-300, 3e250, 0.25, -7e-5, 1e-320};
    ExpectAddSubLikeLoop(Raw(odd[rng() % 5], 3), Raw(odd[rng() % 5], 3 - gap));
    if (::testing::Test::HasFailure()) return;
  }
}

struct AddCase {
  const char* name;
  BigDigit a;
  BigDigit b;
  BigDigit sum;
  BigDigit difference;  // a - b
};

TEST(BigDigitAddition, Examples) {
  const AddCase cases[] = {
      {"5 and 50", BigDigit(5.0), BigDigit(50.0), BigDigit(55.0), BigDigit(-45.0)},
      {"50 and 5", BigDigit(50.0), BigDigit(5.0), BigDigit(55.0), BigDigit(45.0)},
      {"zero and a half", BigDigit(0.5), BigDigit::zero, BigDigit(0.5), BigDigit(0.5)},
      {"vanishing term", BigDigit(1.0, 20), BigDigit(1.0, -3), BigDigit(1.0, 20), BigDigit(1.0, 20)},
      {"to zero", BigDigit(7.0, 3), BigDigit(7.0, 3), BigDigit(1.4, 4), BigDigit::zero},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(SameBits(c.a + c.b, c.sum)) << testing::PrintToString(c.a + c.b);
    EXPECT_TRUE(SameBits(c.a - c.b, c.difference)) << testing::PrintToString(c.a - c.b);
    EXPECT_TRUE(SameBits(BigDigit::Sum(c.a, c.b), c.sum));
    BigDigit in_place = c.a;
    in_place.Sum(c.b);
    EXPECT_TRUE(SameBits(in_place, c.sum));
  }
  EXPECT_EQ((BigDigit(5.0) - BigDigit(50.0)).Exponent(), 1);
}

TEST(BigDigitAddition, HugeGapsReturnTheBigOperandAtOnce) {
  // Far past what a loop could do in a frame; the small term cannot count.
  struct Gap {
    int64_t big_e;
    int64_t small_e;
  };
  const Gap gaps[] = {{1000000000000, 0}, {5, -1000000000000}, {kMaxE, kMinE}, {kMaxE, 0},
                      {0, kMinE}};
  std::mt19937_64 rng(3);
  for (const auto& g : gaps) {
    for (int i = 0; i < 50; ++i) {
      const BigDigit big = RandomValue(rng, g.big_e);
      const BigDigit small = RandomValue(rng, g.small_e);
      EXPECT_TRUE(SameBits(big + small, big));
      EXPECT_TRUE(SameBits(small + big, big));
      EXPECT_TRUE(SameBits(big - small, big));
      EXPECT_TRUE(SameBits(small - big, -big));
    }
  }
  // A zero big term with a huge gap ends at the small term's vanishing too.
  EXPECT_TRUE((BigDigit::zero + BigDigit(3.0, -1000000000000)).EqualsZero());
}

TEST(BigDigitAddition, InfiniteAndNaNOperandsEnd) {
  const BigDigit inf = BigDigit(1.0) / BigDigit::zero;
  const BigDigit x(4.0, 30);
  EXPECT_TRUE(SameBits(inf + x, inf));
  EXPECT_TRUE(SameBits(x - inf, -inf));
  EXPECT_TRUE(std::isnan((inf - inf).Mantissa()));
  EXPECT_TRUE(std::isnan((Raw(kNaN, 0) + x).Mantissa()));
  EXPECT_TRUE(SameBits(Raw(kInf, 3) + x, inf));  // an infinity set directly
}

// ---- Multiplication, division, negation -----------------------------------

TEST(BigDigitOperators, ProductsAndQuotientsMatchPlainLoop) {
  // Products and quotients take at most one normalising step; it must be the
  // loop's step.
  std::mt19937_64 rng(17);
  for (int i = 0; i < 100000; ++i) {
    const BigDigit a = RandomValue(rng, static_cast<int64_t>(rng() % 60) - 30);
    const BigDigit b = RandomValue(rng, static_cast<int64_t>(rng() % 60) - 30);
    const BigDigit product = a * b;
    const BigDigit quotient = a / b;
    ASSERT_TRUE(SameBits(product, RefNormalize(a.Mantissa() * b.Mantissa(),
                                               a.Exponent() + b.Exponent())));
    ASSERT_TRUE(SameBits(quotient, RefNormalize(a.Mantissa() / b.Mantissa(),
                                                a.Exponent() - b.Exponent())));
    const double scalar = std::ldexp(1.0 + (rng() % 1000) / 7.0, static_cast<int>(rng() % 20) - 10);
    ASSERT_TRUE(SameBits(a * scalar, RefNormalize(a.Mantissa() * scalar, a.Exponent())));
  }
}

struct ProductCase {
  const char* name;
  BigDigit got;
  BigDigit want;
};

TEST(BigDigitOperators, ProductsQuotientsAndNegation) {
  const BigDigit two(2.0);
  const BigDigit x(5.0, 3);
  const ProductCase cases[] = {
      {"product", BigDigit(5.0, 3) * BigDigit(4.0, 2), BigDigit(2.0, 6)},
      {"product of signs", BigDigit(-5.0, 3) * BigDigit(4.0, -2), BigDigit(-2.0, 2)},
      {"scalar right int", x * 3, BigDigit(1.5, 4)},
      {"scalar left int", 3 * x, BigDigit(1.5, 4)},
      {"scalar int64", x * int64_t{3}, BigDigit(1.5, 4)},
      {"scalar float", x * 0.5f, BigDigit(2.5, 3)},
      {"scalar double", 0.5 * x, BigDigit(2.5, 3)},
      {"quotient", BigDigit(1.0, 6) / BigDigit(4.0, 2), BigDigit(2.5, 3)},
      {"scalar divisor", x / 5, BigDigit(1.0, 3)},
      {"scalar dividend", 10 / x, BigDigit(2.0, -3)},
      {"float divisor", x / 2.0f, BigDigit(2.5, 3)},
      {"zero dividend", BigDigit::zero / x, BigDigit::zero},
      {"zero by zero", BigDigit::zero / BigDigit::zero, BigDigit::zero},
      {"unary minus", -x, BigDigit(-5.0, 3)},
      {"static reverse", BigDigit::Reverse(x), BigDigit(-5.0, 3)},
      {"minus zero is zero", -BigDigit::zero, BigDigit::zero},
      {"static multiply", BigDigit::Multiply(x, 4.0), BigDigit(2.0, 4)},
      {"compound", [] {
         BigDigit v(1.0, 3);
         v += BigDigit(5.0, 2);
         v -= BigDigit(1.0, 2);
         v *= 2;
         v /= 4.0;
         return v;
       }(),
       BigDigit(7.0, 2)},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(SameBits(c.got, c.want)) << c.name << ": " << testing::PrintToString(c.got);
  }
  BigDigit v = x;
  const BigDigit copy = v;
  v.Multiply(4.0);
  EXPECT_TRUE(SameBits(v, BigDigit(2.0, 4)));
  v.Reverse();
  EXPECT_TRUE(SameBits(v, BigDigit(-2.0, 4)));
  EXPECT_TRUE(SameBits(copy, x));  // in-place operations change only their value
  EXPECT_TRUE(BigDigit::zero.EqualsZero());
  EXPECT_TRUE(SameBits(two * two, BigDigit(4.0)));
}

TEST(BigDigitOperators, DivisionByZeroGivesSignedInfinity) {
  const BigDigit pos = BigDigit(3.0, 12) / BigDigit::zero;
  const BigDigit neg = BigDigit(-3.0, -12) / 0;
  EXPECT_EQ(pos.Mantissa(), kInf);
  EXPECT_EQ(pos.Exponent(), kMaxE);
  EXPECT_EQ(neg.Mantissa(), -kInf);
  EXPECT_TRUE(pos > BigDigit(9.9, kMaxE));
  EXPECT_TRUE(neg < BigDigit(-9.9, 400));
  EXPECT_TRUE(neg < 0);
  EXPECT_TRUE((BigDigit(7.0) / pos).EqualsZero());
  EXPECT_EQ(pos.ToString(), "inf");
  EXPECT_EQ(neg.CustomString(), "-inf");
}

TEST(BigDigitOperators, ExponentsPastTheRangeDoNotWrap) {
  const BigDigit top(5.0, kMaxE - 1);
  const BigDigit bottom(5.0, kMinE + 1);
  const ProductCase cases[] = {
      {"product too large", top * top, Raw(kInf, kMaxE)},
      {"negative product too large", top * -top, Raw(-kInf, kMaxE)},
      {"product too small", bottom * bottom, BigDigit::zero},
      {"quotient too large", top / bottom, Raw(kInf, kMaxE)},
      {"quotient too small", bottom / top, BigDigit::zero},
      {"carry at the top", BigDigit(5.0, kMaxE) * 4, Raw(kInf, kMaxE)},
      {"borrow at the bottom", BigDigit(5.0, kMinE) * 0.1, BigDigit::zero},
      {"sum carry at the top", BigDigit(9.0, kMaxE) + BigDigit(9.0, kMaxE), Raw(kInf, kMaxE)},
      {"zero times huge", BigDigit::zero * top, BigDigit::zero},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(SameBits(c.got, c.want)) << c.name << ": " << testing::PrintToString(c.got);
  }
}

// ---- Comparisons and equality ---------------------------------------------

struct OrderCase {
  BigDigit a;
  BigDigit b;
  bool gt, lt, ge, le, eq;
};

TEST(BigDigitComparison, Operators) {
  const BigDigit z = BigDigit::zero;
  const OrderCase cases[] = {
      {BigDigit(5.0), BigDigit(5.0), false, false, true, true, true},
      {z, z, false, false, true, true, true},
      {BigDigit(1.0, 3), BigDigit(9.0, 2), true, false, true, false, false},
      {BigDigit(2.0, 3), BigDigit(3.0, 3), false, true, false, true, false},
      {z, BigDigit(1.0, -50), false, true, false, true, false},
      {BigDigit(-1.0, -50), z, false, true, false, true, false},
      {BigDigit(1.0, -50), BigDigit(-9.0, 50), true, false, true, false, false},
      // Both negative: the numeric order.
      {BigDigit(-1.0, 3), BigDigit(-9.0, 2), false, true, false, true, false},
      {BigDigit(-2.0, 3), BigDigit(-3.0, 3), true, false, true, false, false},
      {BigDigit(-2.0, 3), BigDigit(-2.0, 3), false, false, true, true, true},
      // NaN is unordered and unequal, even to itself.
      {Raw(kNaN, 0), BigDigit(1.0), false, false, false, false, false},
      {Raw(kNaN, 0), Raw(kNaN, 0), false, false, false, false, false},
      // Zeros compare equal whatever their exponent, -0 included.
      {Raw(0.0, 5), z, false, false, true, true, false},
      {Raw(-0.0, 0), z, false, false, true, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.a) + " vs " + testing::PrintToString(c.b));
    EXPECT_EQ(c.a > c.b, c.gt);
    EXPECT_EQ(c.a < c.b, c.lt);
    EXPECT_EQ(c.a >= c.b, c.ge);
    EXPECT_EQ(c.a <= c.b, c.le);
    EXPECT_EQ(c.a == c.b, c.eq);
    EXPECT_EQ(c.a != c.b, !c.eq);
    EXPECT_EQ(c.a.Equals(c.b), c.eq);
    EXPECT_EQ(c.b < c.a, c.gt);  // the mirrored operator agrees
    EXPECT_EQ(c.b >= c.a, c.le);
  }
}

// The comparison rules one by one: sign rules, then equality, then magnitude.
// For two negative values the type uses the numeric order instead, which is
// the order of the magnitudes reversed.
struct RuleOrder {
  static bool Gt(const BigDigit& a, const BigDigit& b) {
    const double m1 = a.Mantissa(), m2 = b.Mantissa();
    if (m1 < 0 && m2 < 0) return Lt(-a, -b);
    if ((m1 > 0 && m2 <= 0) || (m1 >= 0 && m2 < 0)) return true;
    if ((m1 < 0 && m2 >= 0) || (m1 <= 0 && m2 > 0)) return false;
    if (a == b) return false;
    return a.Exponent() > b.Exponent() || (a.Exponent() == b.Exponent() && m1 > m2);
  }
  static bool Lt(const BigDigit& a, const BigDigit& b) {
    const double m1 = a.Mantissa(), m2 = b.Mantissa();
    if (m1 < 0 && m2 < 0) return Gt(-a, -b);
    if ((m1 > 0 && m2 <= 0) || (m1 >= 0 && m2 < 0)) return false;
    if ((m1 < 0 && m2 >= 0) || (m1 <= 0 && m2 > 0)) return true;
    if (a == b) return false;
    return a.Exponent() < b.Exponent() || (a.Exponent() == b.Exponent() && m1 < m2);
  }
  static bool Ge(const BigDigit& a, const BigDigit& b) {
    const double m1 = a.Mantissa(), m2 = b.Mantissa();
    if (m1 < 0 && m2 < 0) return Le(-a, -b);
    if (m1 >= 0 && m2 <= 0) return true;
    if (m1 <= 0 && m2 >= 0) return false;
    return a.Exponent() > b.Exponent() || (a.Exponent() == b.Exponent() && m1 >= m2);
  }
  static bool Le(const BigDigit& a, const BigDigit& b) {
    const double m1 = a.Mantissa(), m2 = b.Mantissa();
    if (m1 < 0 && m2 < 0) return Ge(-a, -b);
    if ((m1 > 0 && m2 <= 0) || (m1 >= 0 && m2 < 0)) return false;
    if ((m1 < 0 && m2 >= 0) || (m1 <= 0 && m2 > 0)) return true;
    return a.Exponent() < b.Exponent() || (a.Exponent() == b.Exponent() && m1 <= m2);
  }
};

TEST(BigDigitComparison, FollowsTheRulesOnRandomPairs) {
  std::mt19937_64 rng(23);
  // Few distinct mantissas and exponents, so that ties and equal exponents
  // are common; signs and zeros mixed.
  const double mantissas[] = {0.0, 1.0, 2.5, 2.5000000000000004, 9.75};
  auto value = [&] {
    const double m = mantissas[rng() % 5];
    return BigDigit((rng() & 1) ? -m : m, static_cast<int64_t>(rng() % 7) - 3);
  };
  for (int i = 0; i < 50000; ++i) {
    const BigDigit a = value();
    const BigDigit b = value();
    SCOPED_TRACE(testing::PrintToString(a) + " vs " + testing::PrintToString(b));
    ASSERT_EQ(a > b, RuleOrder::Gt(a, b));
    ASSERT_EQ(a < b, RuleOrder::Lt(a, b));
    ASSERT_EQ(a >= b, RuleOrder::Ge(a, b));
    ASSERT_EQ(a <= b, RuleOrder::Le(a, b));
  }
}

TEST(BigDigitComparison, ScalarsBecomeBigDigitsOnTheirSide) {
  const BigDigit five(5.0);
  EXPECT_FALSE(five > 5);
  EXPECT_TRUE(five >= 5);
  EXPECT_TRUE(five <= 5.0f);
  EXPECT_TRUE(five == int64_t{5});
  EXPECT_FALSE(five != 5.0);
  EXPECT_TRUE(4 < five);
  EXPECT_TRUE(6.0 > five);
  EXPECT_FALSE(5 != five);
  EXPECT_TRUE(BigDigit(1.2345, 4) > 12344.9);
  EXPECT_TRUE(0 >= BigDigit::zero);
  // 0.1 is not a power of ten in binary: the scalar goes through the same
  // normalisation as the value it is compared with.
  EXPECT_TRUE(BigDigit(0.1) == 0.1);
}

TEST(BigDigitComparison, FieldOrderWithoutSignRules) {
  EXPECT_TRUE(BigDigit(-9.0, 5).LargeThen(BigDigit(1.0, 4)));  // exponent decides
  EXPECT_TRUE(BigDigit(2.0, 4).LessThen(BigDigit(3.0, 4)));
  EXPECT_FALSE(BigDigit(3.0, 4).LessThen(BigDigit(3.0, 4)));
  EXPECT_FALSE(BigDigit(3.0, 4).LargeThen(BigDigit(3.0, 4)));
  EXPECT_TRUE(BigDigit(-1.0, 2).LessThen(BigDigit(-9.0, 3)));
}

TEST(BigDigitComparison, HashFollowsEquality) {
  std::unordered_set<BigDigit> set;
  set.insert(BigDigit(1.5, 7));
  set.insert(BigDigit(15.0, 6));  // the same value
  set.insert(BigDigit::zero);
  set.insert(Raw(-0.0, 0));  // equal to zero
  set.insert(BigDigit(1.5, 8));
  EXPECT_EQ(set.size(), 3u);
  EXPECT_EQ(BigDigit(2.0, 3).GetHashCode(), BigDigit(20.0, 2).GetHashCode());
}

// ---- Powers ---------------------------------------------------------------

TEST(BigDigitPower, Overloads) {
  const ProductCase cases[] = {
      {"half power drops the fraction", BigDigit::Power(BigDigit(1.0, 5), 0.5), BigDigit(1.0, 2)},
      {"float power", BigDigit::Power(BigDigit(1.0, 5), 0.5f), BigDigit(1.0, 2)},
      {"int power", BigDigit::Power(BigDigit(2.0, 3), 3), BigDigit(8.0, 9)},
      {"long power", BigDigit::Power(BigDigit(2.0, 3), int64_t{3}), BigDigit(8.0, 9)},
      {"carry into exponent", BigDigit::Power(BigDigit(4.0, 1), 2), BigDigit(1.6, 3)},
      {"negative power", BigDigit::Power(BigDigit(2.0, 2), -1), BigDigit(0.5, -2)},
      {"power zero", BigDigit::Power(BigDigit(7.0, 9), 0), BigDigit(1.0)},
      {"cut toward zero", BigDigit::Power(BigDigit(1.0, -5), 0.5), BigDigit(1.0, -2)},
      // The mantissa is raised in single precision.
      {"single precision", BigDigit::Power(BigDigit(1.1), 2),
       BigDigit(static_cast<double>(std::pow(1.1f, 2.0f)))},
      {"int exponent overflow", BigDigit::Power(BigDigit(2.0, kMaxE / 2), 3), Raw(kInf, kMaxE)},
      {"long exponent underflow", BigDigit::Power(BigDigit(2.0, kMaxE / 2), int64_t{-3}),
       BigDigit::zero},
      {"float exponent overflow", BigDigit::Power(BigDigit(1.0, kMaxE / 2), 4.0f),
       Raw(kInf, kMaxE)},
      {"double exponent underflow", BigDigit::Power(BigDigit(1.0, kMaxE / 2), -4.0),
       BigDigit::zero},
      {"zero to zero", BigDigit::Power(BigDigit::zero, 0), BigDigit(1.0)},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(SameBits(c.got, c.want)) << c.name << ": " << testing::PrintToString(c.got);
  }
  // Single-precision overflow of the mantissa ends as infinity, not a hang.
  const BigDigit big_power = BigDigit::Power(BigDigit(9.0), 100);
  EXPECT_EQ(big_power.Mantissa(), kInf);
  EXPECT_EQ(big_power.Exponent(), kMaxE);
  EXPECT_TRUE(std::isnan(BigDigit::Power(BigDigit(-2.0), 0.5).Mantissa()));
}

// ---- Conversions ----------------------------------------------------------

TEST(BigDigitConversion, ToDoubleAndToFloat) {
  EXPECT_EQ(BigDigit(1.5, 3).ToDouble(), 1500.0);
  EXPECT_EQ(BigDigit(-2.5, -1).ToDouble(), -2.5 * std::pow(10.0, -1.0));
  EXPECT_EQ(BigDigit::zero.ToDouble(), 0.0);
  EXPECT_EQ(BigDigit(1.0, 400).ToDouble(), kInf);
  EXPECT_EQ(BigDigit(1.0, -400).ToDouble(), 0.0);
  EXPECT_EQ(BigDigit(1.0, 50).ToFloat(), std::numeric_limits<float>::infinity());
  EXPECT_EQ(BigDigit(3.0, 4).ToFloat(), 30000.0f);
  const BigDigit ratio = BigDigit(3.0, 40) / BigDigit(4.0, 40);
  EXPECT_FLOAT_EQ(ratio.ToFloat(), 0.75f);
}

// ---- Display texts --------------------------------------------------------

struct TextCase {
  BigDigit value;
  const char* text;    // ToString
  const char* custom;  // CustomString
};

TEST(BigDigitText, Examples) {
  const TextCase cases[] = {
      {BigDigit::zero, "0", "0"},
      {BigDigit(7.0), "7", "7"},
      {BigDigit(9.96), "10", "9"},
      {BigDigit(1.9), "1.9", "1"},
      {BigDigit(0.5), "0", "0"},
      {BigDigit(0.6), "1", "0"},
      {BigDigit(9.9997, 3), "10000", "9999"},
      {BigDigit(1.2347, 3), "1235", "1234"},
      {BigDigit(1.2345, 4), "12.34K", "12.34K"},
      {BigDigit(1.0, 5), "100.0K", "100.0K"},
      {BigDigit(1.0, 6), "1.000M", "1.000M"},
      {BigDigit(1.0, 4), "10.00K", "10.00K"},
      {BigDigit(1.5, 6), "1.500M", "1.500M"},
      {BigDigit(1.2345678, 9), "1.234B", "1.234B"},
      {BigDigit(9.87654, 14), "987.6T", "987.6T"},
      {BigDigit(3.0, 15), "3.000q", "3.000q"},
      {BigDigit(3.0, 18), "3.000Q", "3.000Q"},
      {BigDigit(3.0, 21), "3.000s", "3.000s"},
      {BigDigit(2.5, 26), "250.0S", "250.0S"},
      {BigDigit(1.0, 27), "1.000?", "1.000?"},
      {BigDigit(4.2, 3000), "4.200?", "4.200?"},
      // Rounding at an exact tie goes to the even neighbour; off a tie the
      // exact binary value decides.
      {BigDigit(2.25), "2.2", "2"},
      {BigDigit(2.75), "2.8", "2"},
      {BigDigit(12.5), "12", "12"},
      {BigDigit(13.5), "14", "13"},
      {BigDigit(0.15), "0", "0"},
      {BigDigit(1.15), "1.1", "1"},  // 1.149999999999999911...
      {BigDigit(1.45), "1.4", "1"},  // 1.449999999999999955...
      {BigDigit(1.55), "1.6", "1"},  // 1.550000000000000044...
      // Whole amounts that normalising leaves a hair below themselves are
      // still shown whole: 9999 is 9.9989999999999988 x 10^3.
      {BigDigit(9999.0), "9999", "9999"},
      {BigDigit(2300.0), "2300", "2300"},
      {Raw(9.9989999999999988, 3), "9999", "9999"},
      {Raw(1.2399999999999998, 2), "124", "124"},
      {Raw(9.99999, 3), "10000", "9999"},  // a real fraction is still cut
      {Raw(2.0999999, 1), "21", "20"},
      {Raw(1.2345, 3), "1234", "1234"},  // scales to exactly 1234.5
      {Raw(1.2355, 3), "1236", "1235"},  // scales to exactly 1235.5
      // Negative amounts read as the negation of the positive text.
      {BigDigit(-2.25), "-2.2", "-2"},
      {BigDigit(-0.04), "0", "0"},
      {BigDigit(-45.0), "-45", "-45"},
      {BigDigit(-1.0, 4), "-10.00K", "-10.00K"},
      {BigDigit(-1.2345, 7), "-12.34M", "-12.34M"},
      {BigDigit(-2.0, 5), "-200.0K", "-200.0K"},
      // A mantissa just below 10 that 15 digits round up is shown as the next
      // power of ten.
      {Raw(9.9999999999999982, 22), "100.0s", "100.0s"},
      {Raw(9.9999999999999982, 4), "100.0K", "100.0K"},
      {Raw(9.9999999999999982, 5), "1.000M", "1.000M"},
      {Raw(-9.9999999999999982, 6), "-10.00M", "-10.00M"},
      {Raw(9.99999999999, 6), "9.999M", "9.999M"},
      {Raw(kNaN, 0), "NaN", "NaN"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.value.ToString(), c.text) << testing::PrintToString(c.value);
    EXPECT_EQ(c.value.CustomString(), c.custom) << testing::PrintToString(c.value);
  }
}

// The same texts built from printf, one step per rule, for comparison with
// the arithmetic shortcuts of the type.
std::string Printf(const char* format, double v) {
  char buf[512];
  std::snprintf(buf, sizeof buf, format, v);
  return buf;
}

std::string RefText(const BigDigit& value, bool custom) {
  const double m = value.Mantissa();
  const int64_t e = value.Exponent();
  if (e <= 3) {
    const double v = m * std::pow(10.0, static_cast<double>(e));
    if (custom) {
      // Binary noise just below a whole number is not cut away.
      const double whole = std::nearbyint(v);
      const double shown = std::fabs(v - whole) <= std::fabs(whole) * 1e-9 ? whole : v;
      return std::to_string(static_cast<int32_t>(shown));
    }
    const double rounded = std::strtod(Printf(e == 0 ? "%.1f" : "%.0f", v).c_str(), nullptr);
    const std::string text = Printf("%.15g", rounded);
    return text == "-0" ? "0" : text;
  }
  int r = static_cast<int>(e % 3);
  std::string text = Printf("%.15g", std::fabs(m) * std::pow(10.0, r));
  int64_t q = e / 3;
  if (text.size() == static_cast<size_t>(r) + 2 && text[0] == '1') {
    const int nr = static_cast<int>((e + 1) % 3);
    text = nr == 0 ? "1" : nr == 1 ? "10" : "100";
    r = nr;
    q = (e + 1) / 3;
  }
  if (text.size() >= 5) text.resize(5);
  for (size_t i = text.size(); i < 5; ++i) text += i == static_cast<size_t>(r) + 1 ? '.' : '0';
  const char* suffixes[] = {"K", "M", "B", "T", "q", "Q", "s", "S"};
  return (m < 0 ? "-" : "") + text + (q <= 8 ? suffixes[q - 1] : "?");
}

TEST(BigDigitText, AgreesWithPrintfOnManyValues) {
  std::mt19937_64 rng(11);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  for (int i = 0; i < 200000; ++i) {
    double m = 1.0 + 9.0 * unit(rng);
    switch (i % 5) {
      case 0:  // few decimals, like prices
        m = std::round(m * 1000.0) / 1000.0;
        break;
      case 1:  // just below or above a cut point of the four shown digits
        m = std::round(m * 1000.0) / 1000.0 + std::ldexp(1.0, -static_cast<int>(rng() % 50) - 3) *
                                                   ((rng() & 1) ? 1.0 : -1.0);
        break;
      case 2:  // one ulp steps around a value with few digits
        m = std::nextafter(std::round(m * 100.0) / 100.0, (rng() & 1) ? 0.0 : 10.0);
        break;
      default:
        break;
    }
    if (!(m >= 1.0 && m < 10.0)) continue;
    if (rng() % 4 == 0) m = -m;
    const int64_t e = static_cast<int64_t>(rng() % 40) - 4;
    const BigDigit v = Raw(m, e);
    ASSERT_EQ(v.ToString(), RefText(v, false)) << testing::PrintToString(v);
    ASSERT_EQ(v.CustomString(), RefText(v, true)) << testing::PrintToString(v);
  }
}

}  // namespace
}  // namespace cove
