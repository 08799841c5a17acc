// BigDigit: the number type of every amount in the game (money, prices,
// rewards, experience). A double mantissa times a 64-bit power of ten, kept
// normalised, with its arithmetic, comparisons and short display text.
#pragma once

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

namespace cove {

// Plain numbers that combine with a BigDigit; all of them are widened to double.
template <typename T>
concept BigDigitScalar = std::is_arithmetic_v<T> && !std::is_same_v<T, bool>;

// Value type of two fields, cheap to copy and pass in registers.
//
// Normal form: a zero mantissa has exponent 0, otherwise 1 <= |mantissa| < 10.
// Values that leave the range of the type get fixed forms, so that nothing
// spins or overflows:
//  - an infinite mantissa (say from dividing by zero) is kept, with the
//    largest exponent, so it compares above every finite amount and shows as
//    "inf" / "-inf";
//  - a NaN mantissa is kept with exponent 0; it is unordered (every <, >, <=,
//    >= with it is false) and shows as "NaN";
//  - an exponent that would pass the int64 range upwards makes the value
//    infinite (sign of the mantissa); one that would pass it downwards makes it
//    zero.
class BigDigit {
 public:
  // The value 0 x 10^0, shared by everyone.
  static const BigDigit zero;
  // Suffixes of the display text for 10^3, 10^6, ... 10^24.
  static constexpr std::array<std::string_view, 8> postfix{"K", "M", "B", "T",
                                                           "q", "Q", "s", "S"};

  constexpr BigDigit() = default;
  explicit BigDigit(double mantissa) : BigDigit(mantissa, 0) {}
  BigDigit(double mantissa, int64_t exponenta)
      : mantissa_(mantissa), exponent_(exponenta) {
    Normalize();
  }
  // Copies are plain copies: every other way of making a value leaves it
  // normalised already, and a trivial copy keeps the type in registers.

  double Mantissa() const { return mantissa_; }
  int64_t Exponent() const { return exponent_; }
  // Store as given, without normalising.
  void SetMantissa(double mantissa) { mantissa_ = mantissa; }
  void SetExponent(int64_t exponent) { exponent_ = exponent; }

  // Brings the value into normal form, one power of ten per step (the steps'
  // rounding is part of the results the game has always shown).
  void Normalize();

  bool EqualsZero() const { return mantissa_ == 0.0 && exponent_ == 0; }

  void Sum(const BigDigit& other);
  void Multiply(double v);
  void Reverse();

  // Field order without sign rules: exponent first, then mantissa.
  bool LessThen(const BigDigit& other) const {
    return exponent_ < other.exponent_ ||
           (exponent_ == other.exponent_ && mantissa_ < other.mantissa_);
  }
  bool LargeThen(const BigDigit& other) const {
    return exponent_ > other.exponent_ ||
           (exponent_ == other.exponent_ && mantissa_ > other.mantissa_);
  }
  // Exact equality of both fields, no tolerance.
  bool Equals(const BigDigit& other) const {
    return mantissa_ == other.mantissa_ && exponent_ == other.exponent_;
  }
  std::size_t GetHashCode() const;

  // Short display text: whole numbers (one decimal below 10) up to 9999, then
  // five characters and a suffix, e.g. "12.34K"; "?" past the suffix table.
  std::string ToString() const;
  // As ToString, but below 10^4 the value is cut to a whole number.
  std::string CustomString() const;
  double ToDouble() const;
  float ToFloat() const { return static_cast<float>(ToDouble()); }

  static BigDigit Sum(const BigDigit& first, const BigDigit& second);
  static BigDigit Multiply(const BigDigit& other, double v) {
    return BigDigit(other.mantissa_ * v, other.exponent_);
  }
  static BigDigit Reverse(const BigDigit& other) {
    return BigDigit(-other.mantissa_, other.exponent_);
  }
  // The mantissa is raised in single precision; the exponent is multiplied
  // (exactly for whole powers, cut toward zero for fractional ones).
  static BigDigit Power(const BigDigit& other, int power);
  static BigDigit Power(const BigDigit& other, int64_t power);
  static BigDigit Power(const BigDigit& other, float power);
  static BigDigit Power(const BigDigit& other, double power);

  friend BigDigit operator+(const BigDigit& a, const BigDigit& b) { return AddAligned(a, b); }
  // a - b is a + (-b): IEEE subtraction is exactly that, and negation
  // commutes with the alignment's divisions by ten.
  friend BigDigit operator-(const BigDigit& a, const BigDigit& b) {
    return AddAligned(a, BigDigit(-b.mantissa_, b.exponent_, RawTag{}));
  }
  friend BigDigit operator-(const BigDigit& a) {
    return BigDigit(-a.mantissa_, a.exponent_);
  }

  friend BigDigit operator*(const BigDigit& a, const BigDigit& b) {
    int64_t e;
    if (__builtin_add_overflow(a.exponent_, b.exponent_, &e)) {
      return OutOfRange(a.mantissa_ * b.mantissa_, b.exponent_ > 0);
    }
    return NormalizedProduct(a.mantissa_ * b.mantissa_, e);
  }
  template <BigDigitScalar T>
  friend BigDigit operator*(const BigDigit& a, T s) {
    return BigDigit(a.mantissa_ * static_cast<double>(s), a.exponent_);
  }
  template <BigDigitScalar T>
  friend BigDigit operator*(T s, const BigDigit& a) {
    return BigDigit(a.mantissa_ * static_cast<double>(s), a.exponent_);
  }

  // A zero dividend gives zero. A zero divisor is not special-cased: the
  // mantissa division gives a signed infinity (NaN for a non-normal zero
  // dividend), which normalises to the infinite form described above.
  friend BigDigit operator/(const BigDigit& a, const BigDigit& b) {
    if (a.EqualsZero()) return zero;
    int64_t e;
    if (__builtin_sub_overflow(a.exponent_, b.exponent_, &e)) {
      return OutOfRange(a.mantissa_ / b.mantissa_, b.exponent_ < 0);
    }
    return NormalizedQuotient(a.mantissa_ / b.mantissa_, e);
  }
  template <BigDigitScalar T>
  friend BigDigit operator/(const BigDigit& a, T s) {
    return a / BigDigit(static_cast<double>(s));
  }
  template <BigDigitScalar T>
  friend BigDigit operator/(T s, const BigDigit& a) {
    return BigDigit(static_cast<double>(s)) / a;
  }

  friend BigDigit& operator+=(BigDigit& a, const BigDigit& b) { return a = a + b; }
  friend BigDigit& operator-=(BigDigit& a, const BigDigit& b) { return a = a - b; }
  friend BigDigit& operator*=(BigDigit& a, const BigDigit& b) { return a = a * b; }
  friend BigDigit& operator/=(BigDigit& a, const BigDigit& b) { return a = a / b; }
  template <BigDigitScalar T>
  friend BigDigit& operator*=(BigDigit& a, T s) { return a = a * s; }
  template <BigDigitScalar T>
  friend BigDigit& operator/=(BigDigit& a, T s) { return a = a / s; }

  friend bool operator>(const BigDigit& a, const BigDigit& b) { return Greater(a, b); }
  friend bool operator<(const BigDigit& a, const BigDigit& b) { return Greater(b, a); }
  friend bool operator>=(const BigDigit& a, const BigDigit& b) { return GreaterOrEqual(a, b); }
  friend bool operator<=(const BigDigit& a, const BigDigit& b) { return GreaterOrEqual(b, a); }
  friend bool operator==(const BigDigit& a, const BigDigit& b) { return a.Equals(b); }
  friend bool operator!=(const BigDigit& a, const BigDigit& b) { return !a.Equals(b); }

  // A scalar is first made into a BigDigit on its own side.
  template <BigDigitScalar T>
  friend bool operator>(const BigDigit& a, T s) { return a > BigDigit(static_cast<double>(s)); }
  template <BigDigitScalar T>
  friend bool operator>(T s, const BigDigit& a) { return BigDigit(static_cast<double>(s)) > a; }
  template <BigDigitScalar T>
  friend bool operator<(const BigDigit& a, T s) { return a < BigDigit(static_cast<double>(s)); }
  template <BigDigitScalar T>
  friend bool operator<(T s, const BigDigit& a) { return BigDigit(static_cast<double>(s)) < a; }
  template <BigDigitScalar T>
  friend bool operator>=(const BigDigit& a, T s) { return a >= BigDigit(static_cast<double>(s)); }
  template <BigDigitScalar T>
  friend bool operator>=(T s, const BigDigit& a) { return BigDigit(static_cast<double>(s)) >= a; }
  template <BigDigitScalar T>
  friend bool operator<=(const BigDigit& a, T s) { return a <= BigDigit(static_cast<double>(s)); }
  template <BigDigitScalar T>
  friend bool operator<=(T s, const BigDigit& a) { return BigDigit(static_cast<double>(s)) <= a; }
  template <BigDigitScalar T>
  friend bool operator==(const BigDigit& a, T s) { return a == BigDigit(static_cast<double>(s)); }
  template <BigDigitScalar T>
  friend bool operator==(T s, const BigDigit& a) { return BigDigit(static_cast<double>(s)) == a; }
  template <BigDigitScalar T>
  friend bool operator!=(const BigDigit& a, T s) { return a != BigDigit(static_cast<double>(s)); }
  template <BigDigitScalar T>
  friend bool operator!=(T s, const BigDigit& a) { return BigDigit(static_cast<double>(s)) != a; }

 private:
  // The order of the comparison operators: sign first; both positive:
  // exponent, then mantissa; both negative: the numeric order; all zeros equal;
  // a NaN mantissa is unordered (every comparison with it is false). Equal
  // exponents, the usual case between an amount and a price of its size, need
  // only the mantissas.
  static bool Greater(const BigDigit& a, const BigDigit& b) {
    const double m1 = a.mantissa_;
    const double m2 = b.mantissa_;
    if (a.exponent_ == b.exponent_) return m1 > m2;
    if (m1 > 0.0) return m2 > 0.0 ? a.exponent_ > b.exponent_ : m2 == m2;
    if (m1 < 0.0) return m2 < 0.0 && a.exponent_ < b.exponent_;
    return m1 == 0.0 && m2 < 0.0;
  }
  static bool GreaterOrEqual(const BigDigit& a, const BigDigit& b) {
    const double m1 = a.mantissa_;
    const double m2 = b.mantissa_;
    if (a.exponent_ == b.exponent_) return m1 >= m2;
    if (m1 > 0.0) return m2 > 0.0 ? a.exponent_ > b.exponent_ : m2 == m2;
    if (m1 < 0.0) return m2 < 0.0 && a.exponent_ < b.exponent_;
    return m1 == 0.0 && m2 <= 0.0;
  }

  // (m1, e1) + (m2, e2): the mantissa with the smaller exponent is divided by
  // ten once per unit of difference, then the two are added and normalised.
  static BigDigit AddAligned(const BigDigit& a, const BigDigit& b) {
    // Which operand is the big one follows no pattern: pick by address
    // (conditional moves), not by branches.
    const bool first_big = a.exponent_ >= b.exponent_;
    const BigDigit& big = first_big ? a : b;
    const BigDigit& small = first_big ? b : a;
    // The difference of two int64 is always representable unsigned.
    const uint64_t gap =
        static_cast<uint64_t>(big.exponent_) - static_cast<uint64_t>(small.exponent_);
    if (gap < kShortcutGaps) {
      double sum;
      if (SumLikeLoop(big.mantissa_, small.mantissa_, static_cast<unsigned>(gap), sum)) {
        return BigDigit(sum, big.exponent_);
      }
    }
    return AddUnaligned(big.mantissa_, small.mantissa_, gap, big.exponent_);
  }
  // The same sum the step-by-step loop gives, for any gap, with the loop cut
  // short once further steps cannot change the result.
  static BigDigit AddUnaligned(double big, double small, uint64_t gap, int64_t e);

  // Shortcut for big + (s divided by ten d times, one step at a time), for
  // d < kShortcutGaps. Writes big + t, t standing for the divided s, and
  // returns true when that is provably the loop's sum.
  //
  // Up to three steps are simply taken. Beyond, t = s * 10^-d (10^-d rounded)
  // lies within |t| (d + 3) u of the loop's value s_d, u = 2^-53: each of the
  // loop's steps rounds with a relative error of at most u, the multiplication
  // and the rounded 10^-d with at most u each. t - slack and t + slack, with
  // the slack twice that bound, still bracket s_d after their own rounding.
  // Rounding is monotonic, so when big plus either end rounds to the same y,
  // big + s_d rounds to y too, ties included.
  static constexpr unsigned kShortcutGaps = 23;
  static constexpr std::array<double, kShortcutGaps> kInvPow10{
      1e0,   1e-1,  1e-2,  1e-3,  1e-4,  1e-5,  1e-6,  1e-7,
      1e-8,  1e-9,  1e-10, 1e-11, 1e-12, 1e-13, 1e-14, 1e-15,
      1e-16, 1e-17, 1e-18, 1e-19, 1e-20, 1e-21, 1e-22};
  static constexpr std::array<double, kShortcutGaps> kSlack = [] {
    std::array<double, kShortcutGaps> slack{};
    for (unsigned d = 0; d < kShortcutGaps; ++d) slack[d] = 2.0 * (d + 3) * 0x1p-53;
    return slack;
  }();
  static bool SumLikeLoop(double big, double s, unsigned d, double& sum) {
    if (d <= 3) {
      for (unsigned i = 0; i < d; ++i) s /= 10.0;
      sum = big + s;
      return true;
    }
    const double t = s * kInvPow10[d];
    const double slack = std::fabs(t) * kSlack[d];
    sum = big + t;
    // The bound needs s well above the denormals (then t and every step of
    // the loop are normal); infinities and NaNs fail the comparisons.
    return (std::fabs(s) >= 0x1p-700) & (big + (t - slack) == sum) & (big + (t + slack) == sum);
  }

  // Value of mantissa m at an exponent past the int64 range.
  static BigDigit OutOfRange(double m, bool too_large);
  // Normalisation step by step, and the fixed forms.
  void NormalizeLoops();
  static BigDigit NormalizedProduct(double m, int64_t e);
  static BigDigit NormalizedQuotient(double m, int64_t e);
  // first or second, without a branch.
  static double Select(bool pick_first, double first, double second);
  struct RawTag {};
  constexpr BigDigit(double mantissa, int64_t exponent, RawTag)
      : mantissa_(mantissa), exponent_(exponent) {}

  double mantissa_ = 0.0;
  int64_t exponent_ = 0;
};

inline constexpr BigDigit BigDigit::zero{};

inline void BigDigit::Normalize() {
  const double a = std::fabs(mantissa_);
  if (a >= 1.0 && a < 10.0) return;
  NormalizeLoops();
}

// The product of two normal mantissas lies in [1, 100): at most one division,
// taken without a branch on whether it is needed (that follows no pattern).
// Same result as the loop.
inline BigDigit BigDigit::NormalizedProduct(double m, int64_t e) {
  const double a = std::fabs(m);
  if (a >= 1.0 && a < 100.0 && e < std::numeric_limits<int64_t>::max()) {
    const bool over = a >= 10.0;
    return BigDigit(Select(over, m / 10.0, m), e + over, RawTag{});
  }
  return BigDigit(m, e);
}

// The quotient of two normal mantissas lies in (0.1, 10): at most one
// multiplication, without a branch.
inline BigDigit BigDigit::NormalizedQuotient(double m, int64_t e) {
  const double a = std::fabs(m);
  if (a >= 0.1 && a < 10.0 && e > std::numeric_limits<int64_t>::min()) {
    const bool under = a < 1.0;
    return BigDigit(Select(under, m * 10.0, m), e - under, RawTag{});
  }
  return BigDigit(m, e);
}

inline double BigDigit::Select(bool pick_first, double first, double second) {
  const uint64_t mask = -static_cast<uint64_t>(pick_first);
  return std::bit_cast<double>((std::bit_cast<uint64_t>(first) & mask) |
                               (std::bit_cast<uint64_t>(second) & ~mask));
}

inline void BigDigit::Sum(const BigDigit& other) { *this = *this + other; }

inline void BigDigit::Multiply(double v) {
  mantissa_ *= v;
  Normalize();
}

inline void BigDigit::Reverse() {
  mantissa_ = -mantissa_;
  Normalize();
}

inline BigDigit BigDigit::Sum(const BigDigit& first, const BigDigit& second) {
  return first + second;
}

}  // namespace cove

template <>
struct std::hash<cove::BigDigit> {
  std::size_t operator()(const cove::BigDigit& v) const noexcept { return v.GetHashCode(); }
};
