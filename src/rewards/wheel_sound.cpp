// The wheel's ticks.
#include "rewards/wheel_sound.h"

#include <cmath>

#include "core/game_sounds.h"
#include "engine/game_object.h"
#include "engine/rect_transform.h"
#include "engine/sound.h"
#include "rewards/roulette_rotation.h"

namespace cove {

void WheelSound::Awake() {
  if (!wheel) wheel = gameObject().GetComponent<RouletteRotation>();
}

void WheelSound::Update() {
  RouletteRotation* w = wheel.get();
  if (!w) return;
  const float angle = w->transform().eulerAngles().z;
  if (!w->IsRolling()) {
    turning_ = false;
    return;
  }
  if (!turning_) {
    turning_ = true;
    last_ = angle;
    turned_ = std::fmod(angle, 360.0f);
    return;
  }
  // The angle may read back wrapped; a frame never turns half a wheel.
  const float step = std::remainder(angle - last_, 360.0f);
  last_ = angle;
  const float sector = w->anglePerItem();
  if (sector <= 0 || step == 0) return;
  const float before = turned_;
  turned_ += step;
  // One click a frame however many sectors passed: at full speed they blur.
  if (std::floor(before / sector) != std::floor(turned_ / sector)) {
    ++ticks_;
    PlaySound(scene(), GameSounds::kWheelTick);
  }
}

void WheelSound::Describe(Fields& f) const {
  f.Add("turning", turning_);
  f.Add("ticks", ticks_);
}

}  // namespace cove
