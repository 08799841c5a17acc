// A saved game at a level: what a test writes into the store before the game
// loads, in one place.
#pragma once

#include <cstdint>

#include "core/island.h"
#include "engine/preferences.h"

namespace cove::testing {

// The level, of this save version: an older or missing version makes the
// store wipe everything when it loads.
inline void SaveGameAt(Preferences& prefs, int32_t level) {
  prefs.SetInt("GlobalResetting", Island::kResetVersion);
  prefs.SetInt("Level", level);
}

}  // namespace cove::testing
