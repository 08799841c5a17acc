// Renown: what earlier voyages earned. A saved float multiplier ("Renown"),
// 1 until the first new voyage, that multiplies every island's earnings and
// every raid's experience for good.
#pragma once

#include <cstdint>

#include "core/save_keys.h"

namespace cove {

class Island;

struct Renown {
  static constexpr const char* kKey = SaveKeys::kRenown;
  // The multiplier in force; a missing or damaged value (not a number, below
  // 1, absurdly large) reads as 1, so an edited save never shrinks a reward.
  static float Of(const Island& island);
  static float Sane(float value);
  // The renown a new voyage started at `level` would bring, gaining
  // `perLevel` for each level reached.
  static float AfterVoyageAt(const Island& island, int32_t level, float perLevel);
};

}  // namespace cove
