// A single-precision number as the game prints one: up to seven significant
// digits, no trailing zeros, "E" for the rare exponent form, always ".".
#pragma once

#include <string>

namespace cove {

std::string FloatText(float v);

}  // namespace cove
