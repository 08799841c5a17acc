// AmbientMotionSettings: the player's choice of a sea in motion or a still
// screen. Keeps it in "AmbientMotion" (1 on, 0 off, on for a new player),
// applies it to the scene's ambient switch before the first frame is drawn,
// and flips it from the settings panel. Only looks change: the game's rules,
// its presses and its timings read nothing of it.
#pragma once

#include "engine/component.h"

namespace cove {

class AmbientMotionSettings : public Component {
 public:
  COVE_COMPONENT(AmbientMotionSettings)

  void Toggle();
  bool IsOn() const;

  void Awake() override;
  void Describe(Fields& f) const override;
};

}  // namespace cove
