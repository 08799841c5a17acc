// TapTicGame: the game's side of haptic feedback. Keeps the player's on/off
// choice in "TapTic", applies it to the haptics service's switch, toggles it
// from the settings button (recolouring it) and plays patterns by name.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace cove {

class Image;

// The service's patterns, in their fixed order.
enum class VibrationType : int32_t {
  WARNING = 0,
  FAILURE = 1,
  SUCCESS = 2,
  LIGHT = 3,
  MEDIUM = 4,
  HEAVY = 5,
  DEFAULT = 6,
  VIBRATE = 7,
  SELECTION = 8,
};

// The name the haptics service plays a pattern by ("light", "selection", ...).
std::string_view PatternName(VibrationType type);
// The pattern an exact lower-case name stands for; nothing for any other text.
std::optional<VibrationType> ParseVibrationType(std::string_view name);

class TapTicGame : public Component {
 public:
  COVE_COMPONENT(TapTicGame)

  // Scene configuration; both images are optional.
  Ref<Image> tapticBackground;
  Ref<Image> tapticIcon;
  Color backgroundOn{0, 1, 0, 1};
  Color backgroundOff{1, 0, 0, 1};
  Color iconOn{0, 1, 0, 1};
  Color iconOff{1, 0, 0, 1};

  // Plays the pattern named by `type`; any other text does nothing.
  void TriggerHaptic(const std::string& type);
  // Flips the switch, stores it, recolours the button and gives a pulse
  // (felt only when the switch has just been turned on).
  void Toggle();

  // The switch as the service holds it (the stored choice when there is no service).
  bool IsOn() const;

  void Start() override;
  void Describe(Fields& f) const override;

 private:
  void Apply(bool on);
  void Recolour(bool on);
};

}  // namespace cove
