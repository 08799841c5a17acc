// Readable test failure messages for the game's value types.
#pragma once

#include <ostream>

#include "core/big_digit.h"

namespace cove {

inline void PrintTo(const BigDigit& v, std::ostream* os) {
  *os << v.Mantissa() << "e" << v.Exponent() << " (" << v.ToString() << ")";
}

}  // namespace cove
