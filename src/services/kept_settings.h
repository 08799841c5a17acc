// The player's choices, which a reset of the progress and a new voyage keep:
// one list, so a setting added later is kept by both.
#pragma once

#include "core/save_keys.h"
#include "services/sound_settings.h"

namespace cove {

inline constexpr const char* kKeptSettings[] = {SoundSettings::kEffectsKey, SoundSettings::kMusicKey, SaveKeys::kTapTic,
                                                SaveKeys::kAmbientMotion};

}  // namespace cove
