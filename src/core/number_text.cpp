// Plain numbers in the money's short form.
#include "core/number_text.h"

#include <charconv>
#include <cmath>

#include "core/big_digit.h"

namespace cove {

namespace {

// v (below 10^4) with as many of two decimals as keep it to four digits,
// trailing zeros dropped: 0.15, 8.85, 99.99, 123.5, 1235.
std::string SmallText(double v) {
  char buf[32];
  for (int decimals = 2;; --decimals) {
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
    std::string s(buf, r.ptr);
    const size_t point = s.find('.');
    const size_t whole = (point == std::string::npos ? s.size() : point) - (s[0] == '-' ? 1 : 0);
    if (decimals > 0 && whole + static_cast<size_t>(decimals) > 4) continue;
    if (point != std::string::npos) {
      while (s.back() == '0') s.pop_back();
      if (s.back() == '.') s.pop_back();
    }
    // -0.001 rounds to nothing, and nothing has no sign.
    if (s == "-0") s = "0";
    return s;
  }
}

}  // namespace

std::string NumberText(double v) {
  const BigDigit big(v);
  if (!std::isfinite(v) || big.Exponent() >= 4) return big.ToString();
  return SmallText(v);
}

}  // namespace cove
