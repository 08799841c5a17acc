// The game's default float text.
#include "core/float_text.h"

#include <charconv>
#include <cmath>

namespace cove {

std::string FloatText(float v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  char buf[32];
  // to_chars ignores the locale, and general form switches to an exponent from 1e7 up: 12345678
  // gives 1.234568e+07, its e capitalised below.
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 7);
  std::string s(buf, r.ptr);
  for (char& c : s) {
    if (c == 'e') c = 'E';
  }
  return s;
}

}  // namespace cove
