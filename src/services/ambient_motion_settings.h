// AmbientMotionSettings: the player's choice of a sea in motion or a still
// screen. Keeps it in "AmbientMotion" (1 on, 0 off) once the player chooses;
// until then it follows the system's reduced-motion setting (still while the
// system asks for less motion, in motion otherwise), at start and whenever
// the setting changes. Applies it to the scene's ambient switch before the
// first frame is drawn, and flips it from the settings panel. Only looks
// change: the game's rules, its presses and its timings read nothing of it.
#pragma once

#include "engine/component.h"

namespace cove {

class AmbientMotionSettings : public Component {
 public:
  COVE_COMPONENT(AmbientMotionSettings)

  void Toggle();
  bool IsOn() const;

  void Awake() override;
  void Update() override;
  void Describe(Fields& f) const override;

 private:
  void Apply();
  bool chosen_ = false;
  bool followed_ = false;  // the system's setting as last applied
};

}  // namespace cove
