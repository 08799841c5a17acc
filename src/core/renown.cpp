/*
 * Reads the saved multiplier and projects its next value, both range-checked by Sane.
 */
#include "core/renown.h"

#include <cmath>

#include "core/island.h"

namespace cove {

float Renown::Sane(float value) { return std::isfinite(value) && value >= 1.0f && value <= 1e6f ? value : 1.0f; }

// The 1.0f only selects the float overload: a missing key reads as 0, which Sane turns into 1.
float Renown::Of(const Island& island) { return Sane(island.GetParameter(kKey, 1.0f)); }

float Renown::AfterVoyageAt(const Island& island, int32_t level, float perLevel) {
  return Sane(Of(island) + perLevel * static_cast<float>(level));
}

}  // namespace cove
