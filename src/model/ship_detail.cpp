// The order a ship's details are raised in.
#include "model/ship_detail.h"

namespace cove {

int NextDetail(const ShipDetails& details, const DetailLevels& levels) {
  for (int k = 0; k < kShipDetails; ++k) {
    if (levels[static_cast<size_t>(k)] < details[static_cast<size_t>(k)].maxLvl) return k;
  }
  return kNoDetail;
}

}  // namespace cove
