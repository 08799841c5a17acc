// Scene file fields of the fleet and island components (filled in below as
// the components land).
#include "scene/bindings/bindings.h"

namespace cove {

void BindFleet(ComponentRegistry&) {}
void BindUpgrades(ComponentRegistry&) {}
void BindRewards(ComponentRegistry&) {}

}  // namespace cove
