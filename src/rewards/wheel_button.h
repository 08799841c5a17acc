// WheelButton: the lucky wheel panel's opener. It slides the panel in or out
// by playing the "WheelOpen" or "WheelClose" animation on its own object and
// remembers which of the two it played last.
#pragma once

#include <string>

#include "engine/component.h"
#include "rewards/roulette_rotation.h"

namespace cove {

class WheelButton : public Component, public WheelPanelOpener {
 public:
  COVE_COMPONENT(WheelButton)

  static constexpr const char* kOpenClip = "WheelOpen";
  static constexpr const char* kCloseClip = "WheelClose";

  // The panel button's action: slides the panel the other way.
  void WheelSwitch();
  // Slides the panel in, whichever way it played last.
  void WheelSwitchOn() override;

  // Run-time state: true after "WheelOpen" was played last.
  bool wheelOpened() const { return wheelOpened_; }

  void Describe(Fields& f) const override;

 private:
  void Play(const std::string& clip);

  bool wheelOpened_ = false;
};

}  // namespace cove
