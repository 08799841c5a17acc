// BigDigit: alignment for addition, powers, the display texts and the forms of
// values outside the type's range.
#include "core/big_digit.h"

#include <bit>
#include <charconv>
#include <cstring>

namespace cove {
namespace {

constexpr int64_t kMaxExponent = std::numeric_limits<int64_t>::max();
constexpr double kInf = std::numeric_limits<double>::infinity();

// 10^k for the display texts, and the double nearest 10^-k for the bound on
// what k divisions by ten leave of a term.
constexpr std::array<double, 4> kPow10{1e0, 1e1, 1e2, 1e3};
// How near a whole number, relatively, the money counter takes a value to be it.
constexpr double kWholeTolerance = 1e-9;
constexpr int kTable = 23;
constexpr std::array<double, kTable> kInvPow10{
    1e0,   1e-1,  1e-2,  1e-3,  1e-4,  1e-5,  1e-6,  1e-7,
    1e-8,  1e-9,  1e-10, 1e-11, 1e-12, 1e-13, 1e-14, 1e-15,
    1e-16, 1e-17, 1e-18, 1e-19, 1e-20, 1e-21, 1e-22};

// Below this the cut-off's bound is not worth proving; the loop runs until the
// term is zero instead.
constexpr double kTiny = 0x1p-800;

// A value that may stand for s divided by ten `gap` times, in the sense that
// big + result rounds exactly as big + (the divided s) does. The plain loop
// costs one division per unit of gap; this stops as soon as further divisions
// cannot change the sum.
double AlignSmall(double big, double s, uint64_t gap) {
  // Dividing zero, an infinity or a NaN by ten leaves it as it is, and an
  // infinite or NaN big absorbs any finite s.
  if (s == 0.0 || !std::isfinite(s) || !std::isfinite(big)) return s;
  double threshold = 0.0;
  const double abs_big = std::fabs(big);
  if (abs_big >= kTiny) {
    // With |s| <= |big| 2^-55 < ulp(big) / 4, big + s rounds to big, and so it
    // does for every later, smaller step.
    threshold = abs_big * 0x1p-55;
    // After k = min(gap, 22) steps the divided s is at most
    // |s| 10^-k (1 + 25 u), and later steps only shrink it.
    const unsigned k = gap < kTable - 1 ? static_cast<unsigned>(gap) : kTable - 1;
    if (2.0 * (std::fabs(s) * kInvPow10[k]) <= threshold) return 0.0;
  }
  // The plain loop. It ends at the threshold, or at zero when there is none:
  // repeated division by ten reaches zero after at most ~650 steps.
  for (; gap > 0; --gap) {
    s /= 10.0;
    if (!(std::fabs(s) > threshold)) break;
  }
  return s;
}

// Round to the nearest whole number, ties to even, for |v| < 2^51.
double RoundHalfEven(double v) {
  const double c = std::copysign(0x1p52, v);
  return (v + c) - c;
}

// v * 10 rounded to a whole number, ties to even, decided on the exact
// product rather than the rounded one (2.25 -> 22, 0.15 -> 1). |v| < 2^40.
int64_t RoundTenths(double v) {
  const double p = v * 10.0;
  // Exact error of the product (Dekker; 10 needs no split).
  const double split = 134217729.0 * v;
  const double hi = split - (split - v);
  const double lo = v - hi;
  const double err = (hi * 10.0 - p) + lo * 10.0;
  double n = RoundHalfEven(p);
  // p is the nearest double to the exact product and half-integers are
  // doubles here, so only a p that is itself a tie can round differently.
  if (std::fabs(p - n) == 0.5 && err != 0.0) n = err > 0.0 ? p + 0.5 : p - 0.5;
  return static_cast<int64_t>(n);
}

double Pow10(int64_t e) {
  if (e >= 0 && e <= 3) return kPow10[static_cast<size_t>(e)];
  return std::pow(10.0, static_cast<double>(e));
}

// Writes n in decimal, returns the end.
char* WriteInt(char* out, int64_t n) {
  return std::to_chars(out, out + 24, n).ptr;
}

// v with at most 15 significant digits, trailing zeros dropped; always "."
// as separator, whatever the locale.
char* WriteGeneral(char* out, double v) {
  return std::to_chars(out, out + 40, v, std::chars_format::general, 15).ptr;
}

// Suffix letter for q = e / 3 (1 gives "K"); "?" past the table.
constexpr bool SingleLetterSuffixes() {
  for (const std::string_view s : BigDigit::postfix) {
    if (s.size() != 1) return false;
  }
  return true;
}
static_assert(SingleLetterSuffixes(), "the display text reserves one character for the suffix");

char SuffixFor(int64_t q) {
  const uint64_t index = static_cast<uint64_t>(q) - 1;
  return index < BigDigit::postfix.size() ? BigDigit::postfix[index][0] : '?';
}

std::string FinishWithSuffix(char* buf, char* end, int64_t e) {
  *end++ = SuffixFor(e / 3);
  return std::string(buf, end);
}

// Display text for exponents from 4 up: the magnitude v = |m| 10^(e mod 3)
// with 15 significant digits, cut or filled to five characters, then the
// suffix. A minus sign goes in front of the five characters, so that -12.34K
// reads as the negation of 12.34K.
std::string FormatLarge(double m, int64_t e) {
  char buf[64];
  char* out = buf;
  if (m < 0.0) *out++ = '-';
  const double a = std::fabs(m);
  const int r = static_cast<int>(e % 3);
  const double v = a * kPow10[static_cast<size_t>(r)];
  if (a >= 1.0 && a < 10.0) {
    // The five characters are the first four digits of v with a point after
    // r + 1 of them. w holds those four digits before the point; unless w is
    // within 1e-10 of a whole number, neither its own rounding (below 1e-12)
    // nor the 15-digit rounding (below 0.5e-11) can change its whole part. A
    // w that is a whole number is one too: the exact w lies within 1e-12 of it.
    const double w = v * kPow10[static_cast<size_t>(3 - r)];
    const double whole = std::floor(w);
    const double frac = w - whole;
    if ((frac == 0.0 || (frac > 1e-10 && frac < 1.0 - 1e-10)) && whole < 10000.0) {
      // Four digits, the point spliced in after digit r, and the suffix, as
      // six bytes of one word (no branch on r).
      const uint32_t n = static_cast<uint32_t>(whole);
      const uint64_t digits = uint64_t{'0' + n / 1000} | uint64_t{'0' + n / 100 % 10} << 8 |
                              uint64_t{'0' + n / 10 % 10} << 16 | uint64_t{'0' + n % 10} << 24;
      const unsigned shift = 8u * static_cast<unsigned>(r + 1);
      const uint64_t low = digits & ((uint64_t{1} << shift) - 1);
      const uint64_t word = low | uint64_t{'.'} << shift | (digits ^ low) << 8 |
                            uint64_t{static_cast<unsigned char>(SuffixFor(e / 3))} << 40;
      for (int i = 0; i < 6; ++i) out[i] = static_cast<char>(word >> (8 * i));
      return std::string(buf, out + 6);
    }
  }
  char text[40];
  const char* text_end = WriteGeneral(text, v);
  const size_t len = static_cast<size_t>(text_end - text);
  // 15 significant digits can round v up to the next power of ten ("100" for
  // 99.99999999999999): that is 1 of the next exponent, not 1000 of this one.
  if (a >= 1.0 && a < 10.0 && len == static_cast<size_t>(r) + 2 && text[0] == '1' &&
      e < kMaxExponent) {
    const int64_t next = e + 1;
    const int nr = static_cast<int>(next % 3);
    static constexpr std::array<std::string_view, 3> kOne{"1.000", "10.00", "100.0"};
    std::memcpy(out, kOne[static_cast<size_t>(nr)].data(), 5);
    return FinishWithSuffix(buf, out + 5, next);
  }
  if (len >= 5) {
    std::memcpy(out, text, 5);
    out += 5;
  } else {
    std::memcpy(out, text, len);
    for (size_t i = len; i < 5; ++i) out[i] = i == static_cast<size_t>(r) + 1 ? '.' : '0';
    out += 5;
  }
  return FinishWithSuffix(buf, out, e);
}

// Display text below 10^4: one decimal below 10, whole numbers otherwise.
std::string FormatSmallRounded(double m, int64_t e) {
  const double v = m * Pow10(e);
  char buf[64];
  char* out = buf;
  if (e == 0 && std::fabs(v) < 0x1p40) {
    int64_t n = RoundTenths(v);
    if (n < 0) {
      *out++ = '-';
      n = -n;
    }
    out = WriteInt(out, n / 10);
    if (n % 10 != 0) {
      *out++ = '.';
      *out++ = static_cast<char>('0' + n % 10);
    }
  } else if (e != 0 && std::fabs(v) < 0x1p51) {
    out = WriteInt(out, static_cast<int64_t>(RoundHalfEven(v)));
  } else {
    // Only reachable through the plain setters (a mantissa out of normal form).
    double rounded = std::nearbyint(v);
    if (e == 0) {
      char fixed[400];
      const auto res = std::to_chars(fixed, fixed + sizeof fixed, v, std::chars_format::fixed, 1);
      std::from_chars(fixed, res.ptr, rounded);
    }
    out = WriteGeneral(out, rounded == 0.0 ? 0.0 : rounded);
  }
  return std::string(buf, out);
}

// CustomString below 10^4: cut toward zero to a 32-bit whole number.
std::string FormatSmallTruncated(double m, int64_t e) {
  double v = m * Pow10(e);
  // Normalising 9999 leaves 9.9989999999999988 x 10^3, and long sums of
  // rewards leave such noise too: cutting it would show a coin less than
  // there is. A value within a billionth of a whole number is that number.
  const double whole = std::nearbyint(v);
  if (std::fabs(v - whole) <= std::fabs(whole) * kWholeTolerance) v = whole;
  int32_t n;
  if (v >= 2147483647.0) {
    n = std::numeric_limits<int32_t>::max();
  } else if (v <= -2147483648.0) {
    n = std::numeric_limits<int32_t>::min();
  } else {
    n = static_cast<int32_t>(v);
  }
  char buf[24];
  return std::string(buf, WriteInt(buf, n));
}

std::string FormatSpecial(double m) {
  if (std::isnan(m)) return "NaN";
  return m > 0.0 ? "inf" : "-inf";
}

double PowMantissa(double m, float p) {
  return static_cast<double>(std::pow(static_cast<float>(m), p));
}

}  // namespace

BigDigit BigDigit::AddUnaligned(double big, double small, uint64_t gap, int64_t e) {
  return BigDigit(big + AlignSmall(big, small, gap), e);
}

BigDigit BigDigit::OutOfRange(double m, bool too_large) {
  if (m == 0.0) return zero;
  if (std::isnan(m)) return BigDigit(m, 0, RawTag{});
  if (std::isinf(m) || too_large) return BigDigit(std::copysign(kInf, m), kMaxExponent, RawTag{});
  return zero;
}

void BigDigit::NormalizeLoops() {
  const double a = std::fabs(mantissa_);
  if (a >= 1.0 && a < 10.0) return;
  if (a >= 10.0 && a <= std::numeric_limits<double>::max()) {
    do {
      mantissa_ /= 10.0;
      if (exponent_ == kMaxExponent) {
        *this = OutOfRange(mantissa_, true);
        return;
      }
      ++exponent_;
    } while (std::fabs(mantissa_) >= 10.0);
  } else if (a > 0.0 && a < 1.0) {
    // At most ~330 steps, even from the smallest denormal.
    do {
      mantissa_ *= 10.0;
      if (exponent_ == std::numeric_limits<int64_t>::min()) {
        *this = OutOfRange(mantissa_, false);
        return;
      }
      --exponent_;
    } while (std::fabs(mantissa_) < 1.0);
  } else if (mantissa_ == 0.0) {
    mantissa_ = 0.0;  // also drops the sign of -0, which would show as "-0"
    exponent_ = 0;
  } else if (std::isnan(mantissa_)) {
    exponent_ = 0;
  } else {
    exponent_ = kMaxExponent;  // infinite: dividing it by ten would never end
  }
}

std::size_t BigDigit::GetHashCode() const {
  // 0 and -0 are equal, so they must hash alike.
  const std::size_t hm = mantissa_ == 0.0 ? 0 : std::hash<double>{}(mantissa_);
  const std::size_t he = std::hash<int64_t>{}(exponent_);
  return hm ^ (he + 0x9e3779b97f4a7c15ULL + (hm << 6) + (hm >> 2));
}

std::string BigDigit::ToString() const {
  if (!std::isfinite(mantissa_)) return FormatSpecial(mantissa_);
  if (exponent_ <= 3) return FormatSmallRounded(mantissa_, exponent_);
  return FormatLarge(mantissa_, exponent_);
}

std::string BigDigit::CustomString() const {
  if (!std::isfinite(mantissa_)) return FormatSpecial(mantissa_);
  if (exponent_ <= 3) return FormatSmallTruncated(mantissa_, exponent_);
  return FormatLarge(mantissa_, exponent_);
}

double BigDigit::ToDouble() const {
  return mantissa_ * std::pow(10.0, static_cast<double>(exponent_));
}

BigDigit BigDigit::Power(const BigDigit& other, int power) {
  return Power(other, static_cast<int64_t>(power));
}

BigDigit BigDigit::Power(const BigDigit& other, int64_t power) {
  const double m = PowMantissa(other.mantissa_, static_cast<float>(power));
  int64_t e;
  if (__builtin_mul_overflow(other.exponent_, power, &e)) {
    return OutOfRange(m, (other.exponent_ > 0) == (power > 0));
  }
  return BigDigit(m, e);
}

namespace {

// Cut toward zero; products past the int64 range take the out-of-range forms,
// and a NaN product (0 times an infinite power) counts as 0.
enum class Cut { kInside, kTooLarge, kTooSmall };
Cut CutExponent(double product, int64_t& e) {
  if (std::isnan(product)) {
    e = 0;
    return Cut::kInside;
  }
  if (product >= 0x1p63) return Cut::kTooLarge;
  if (product < -0x1p63) return Cut::kTooSmall;
  e = static_cast<int64_t>(product);
  return Cut::kInside;
}

}  // namespace

BigDigit BigDigit::Power(const BigDigit& other, float power) {
  const double m = PowMantissa(other.mantissa_, power);
  const float product = static_cast<float>(other.exponent_) * power;
  int64_t e = 0;
  const Cut cut = CutExponent(static_cast<double>(product), e);
  if (cut != Cut::kInside) return OutOfRange(m, cut == Cut::kTooLarge);
  return BigDigit(m, e);
}

BigDigit BigDigit::Power(const BigDigit& other, double power) {
  const double m = PowMantissa(other.mantissa_, static_cast<float>(power));
  const double product = static_cast<double>(other.exponent_) * power;
  int64_t e = 0;
  const Cut cut = CutExponent(product, e);
  if (cut != Cut::kInside) return OutOfRange(m, cut == Cut::kTooLarge);
  return BigDigit(m, e);
}

}  // namespace cove
