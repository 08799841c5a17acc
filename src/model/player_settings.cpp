// The player's settings over the progress store.
#include "model/player_settings.h"

#include <cstdint>

#include "core/island.h"
#include "core/save_keys.h"
#include "engine/scene.h"

namespace cove {

// Keeps on/off choices as 1 or 0 in the island's parameters, with no copy held here, so a getter
// reads the store at each call.
PlayerSettings::PlayerSettings(Scene& scene) : island_(Island::Instance(scene)) {}

PlayerSettings& PlayerSettings::Of(Scene& scene) { return scene.Shared<PlayerSettings>(); }

bool PlayerSettings::TapTic() {
  // Has to come before the read, whose own fallback is 0: a new save would otherwise read as off.
  island_.InitParameter(SaveKeys::kTapTic, int32_t{1});
  return island_.GetParameter(SaveKeys::kTapTic, int32_t{0}) != 0;
}

void PlayerSettings::SetTapTic(bool on) { island_.SetParameter(SaveKeys::kTapTic, int32_t{on ? 1 : 0}); }

bool PlayerSettings::AmbientMotion(bool byDefault) {
  // The key's presence decides, not its value: a stored 0 stays off even when byDefault is true.
  if (!AmbientMotionChosen()) return byDefault;
  return island_.GetParameter(SaveKeys::kAmbientMotion, int32_t{0}) != 0;
}

bool PlayerSettings::AmbientMotionChosen() const { return island_.HasParameter(SaveKeys::kAmbientMotion); }

void PlayerSettings::SetAmbientMotion(bool on) {
  island_.SetParameter(SaveKeys::kAmbientMotion, int32_t{on ? 1 : 0});
}

}  // namespace cove
