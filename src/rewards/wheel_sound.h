// WheelSound: the click of each sector passing the arrow while the lucky
// wheel on the same object turns.
#pragma once

#include "engine/component.h"
#include "engine/ref.h"

namespace cove {

class RouletteRotation;

class WheelSound : public Component {
 public:
  COVE_COMPONENT(WheelSound)

  // Scene configuration; the wheel on this object when left unset.
  Ref<RouletteRotation> wheel;

  void Awake() override;
  void Update() override;
  void Describe(Fields& f) const override;

 private:
  bool turning_ = false;
  float last_ = 0;    // the wheel's angle at the last frame
  float turned_ = 0;  // degrees turned since the spin began, from where it stood
  int ticks_ = 0;
};

}  // namespace cove
