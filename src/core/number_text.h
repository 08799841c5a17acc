// NumberText: how a plain number (a count, seconds, a factor) reads on
// screen. From 10^4 up it is the money's short form (BigDigit::ToString:
// five characters and a suffix, "12.34K"), so no label ever falls back to a
// float's own text ("2.147484E+08"); below, at most five characters with up
// to two decimals, so that a step of -0.15 s does not read as 0.
#pragma once

#include <string>

namespace cove {

std::string NumberText(double v);

}  // namespace cove
