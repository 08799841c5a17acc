// The wheel panel's opener.
#include "rewards/wheel_button.h"

#include "engine/sound.h"
#include "core/game_sounds.h"
#include "engine/animation.h"
#include "engine/game_object.h"

namespace cove {

void WheelButton::WheelSwitch() {
  if (wheelOpened_) {
    Play(kCloseClip);
    wheelOpened_ = false;
    PlaySound(scene(), GameSounds::kWindowClose);
  } else {
    WheelSwitchOn();
  }
}

void WheelButton::WheelSwitchOn() {
  Play(kOpenClip);
  wheelOpened_ = true;
  // The panel slides rather than shows, so it is heard from here.
  PlaySound(scene(), GameSounds::kWindowOpen);
}

void WheelButton::Play(const std::string& clip) {
  // The flag follows the request even without the animation, so the next
  // switch still goes the other way once the scene gains it.
  if (auto* animation = gameObject().GetComponent<Animation>()) animation->Play(clip);
}

void WheelButton::Describe(Fields& f) const { f.Add("wheelOpened", wheelOpened_); }

}  // namespace cove
