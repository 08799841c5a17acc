// Haptic feedback switch and by-name patterns.
#include "services/tap_tic_game.h"

#include <array>

#include "engine/haptics.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "model/player_settings.h"

namespace cove {

namespace {

// Keeps three things in step: the haptics service's switch, the stored choice and the button's
// colours. Start carries the stored choice to the service and the colours, while Toggle inverts
// the current state and has Apply write all three. This table serves both name conversions by
// position, so its order must match VibrationType: "light" is at index 3, the value of LIGHT.
constexpr std::array<std::string_view, 9> kNames = {
    "warning", "failure", "success", "light", "medium", "heavy", "default", "vibrate", "selection",
};

}  // namespace

std::string_view PatternName(VibrationType type) {
  // A negative value becomes a huge size_t, so the single bound check below rejects both ends and
  // returns an empty name.
  const auto i = static_cast<size_t>(type);
  return i < kNames.size() ? kNames[i] : std::string_view{};
}

std::optional<VibrationType> ParseVibrationType(std::string_view name) {
  for (size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == name) return static_cast<VibrationType>(i);
  }
  return std::nullopt;
}

void TapTicGame::Start() {
  const bool on = PlayerSettings::Of(scene()).TapTic();
  if (Haptics* h = scene().haptics()) h->SetEnabled(on);
  Recolour(on);
}

bool TapTicGame::IsOn() const {
  if (const Haptics* h = scene().haptics()) return h->enabled();
  return PlayerSettings::Of(scene()).TapTic();
}

void TapTicGame::Toggle() {
  Apply(!IsOn());
  // The service stays silent while off, so this is felt only when turning on.
  if (Haptics* h = scene().haptics()) h->Play(std::string(PatternName(VibrationType::SELECTION)));
}

void TapTicGame::Apply(bool on) {
  if (Haptics* h = scene().haptics()) h->SetEnabled(on);
  PlayerSettings::Of(scene()).SetTapTic(on);
  Recolour(on);
}

void TapTicGame::Recolour(bool on) {
  if (tapticBackground) tapticBackground->color = on ? backgroundOn : backgroundOff;
  if (tapticIcon) tapticIcon->color = on ? iconOn : iconOff;
}

// The text passes through the enum and back, so only names from the table reach the service;
// "Light" with a capital matches none.
void TapTicGame::TriggerHaptic(const std::string& type) {
  const std::optional<VibrationType> pattern = ParseVibrationType(type);
  if (!pattern) return;
  if (Haptics* h = scene().haptics()) h->Play(std::string(PatternName(*pattern)));
}

// The live switch and the stored choice are reported separately, so a difference between them is
// visible.
void TapTicGame::Describe(Fields& f) const {
  f.Add("on", IsOn());
  f.Add("TapTic", PlayerSettings::Of(scene()).TapTic() ? 1 : 0);
}

}  // namespace cove
