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

// The same, with every tutorial behind the player, as a game past its
// first minutes is.
inline void SaveGameWithTutorialsOverAt(Preferences& prefs, int32_t level) {
  SaveGameAt(prefs, level);
  prefs.SetInt("tutorial_stage", 6);
  prefs.SetInt("ShipTutorial", 0);
  prefs.SetInt("BonusTutorial", 1);
}

}  // namespace cove::testing
