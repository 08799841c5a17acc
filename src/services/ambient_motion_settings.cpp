// The ambient motion switch over the stored setting and the system's.
#include "services/ambient_motion_settings.h"

#include "engine/animation.h"
#include "engine/fields.h"
#include "engine/scene.h"
#include "model/player_settings.h"

namespace cove {

void AmbientMotionSettings::Awake() { Apply(); }

void AmbientMotionSettings::Apply() {
  PlayerSettings& settings = PlayerSettings::Of(scene());
  chosen_ = settings.AmbientMotionChosen();
  followed_ = scene().screen().reducedMotion;
  scene().Shared<AmbientMotionSwitch>().on = settings.AmbientMotion(!followed_);
}

void AmbientMotionSettings::Update() {
  // A choice of the player's outweighs the system's, whatever it turns to later.
  if (!chosen_ && scene().screen().reducedMotion != followed_) Apply();
}

bool AmbientMotionSettings::IsOn() const { return scene().Shared<AmbientMotionSwitch>().on; }

void AmbientMotionSettings::Toggle() {
  const bool on = !IsOn();
  scene().Shared<AmbientMotionSwitch>().on = on;
  PlayerSettings::Of(scene()).SetAmbientMotion(on);
  chosen_ = true;
}

void AmbientMotionSettings::Describe(Fields& f) const {
  f.Add("on", IsOn());
  f.Add("chosen", chosen_);
}

}  // namespace cove
