// The tap on a ship.
#include "fleet/ship_click.h"

#include "engine/effects.h"
#include "fleet/ship.h"

namespace cove {

void ShipClick::OnPointerClick(const PointerEvent&) {
  if (!ship) return;
  ship->BeginRaid();
  ship->SendStatistic();
}

void ShipClick::SwitchEmmiting() {
  if (trail) trail->emitting = !trail->emitting;
}

void ShipClick::Describe(Fields& f) const {
  f.Add("isTimerActive", isTimerActive_);
  f.Add("borderName", borderName_);
}

}  // namespace cove
