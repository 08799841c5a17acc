// The ambient motion switch over the stored setting.
#include "services/ambient_motion_settings.h"

#include "engine/animation.h"
#include "engine/fields.h"
#include "engine/scene.h"
#include "model/player_settings.h"

namespace cove {

void AmbientMotionSettings::Awake() {
  scene().Shared<AmbientMotionSwitch>().on = PlayerSettings::Of(scene()).AmbientMotion();
}

bool AmbientMotionSettings::IsOn() const { return scene().Shared<AmbientMotionSwitch>().on; }

void AmbientMotionSettings::Toggle() {
  const bool on = !IsOn();
  scene().Shared<AmbientMotionSwitch>().on = on;
  PlayerSettings::Of(scene()).SetAmbientMotion(on);
}

void AmbientMotionSettings::Describe(Fields& f) const { f.Add("on", IsOn()); }

}  // namespace cove
