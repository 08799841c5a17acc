// The order a ship's details are raised in.
#include "model/ship_detail.h"

#include <algorithm>

namespace cove {

int NextDetail(const ShipDetails& details, const DetailLevels& levels) {
  for (int k = 0; k < kShipDetails; ++k) {
    if (levels[static_cast<size_t>(k)] < details[static_cast<size_t>(k)].maxLvl) return k;
  }
  return kNoDetail;
}

std::string ShipPicture(const ShipDetails& details, const DetailLevels& levels, const std::string& base) {
  for (int k = kShipDetails - 1; k >= 0; --k) {
    const std::vector<std::string>& pictures = details[static_cast<size_t>(k)].shipSprites;
    const int32_t level = levels[static_cast<size_t>(k)];
    if (level <= 0 || pictures.empty()) continue;
    // Each level up to the list's length gave a picture; later ones kept it.
    const size_t n = std::min(pictures.size(), static_cast<size_t>(level));
    return pictures[n - 1];
  }
  return base;
}

bool IsShipPicture(const ShipDetails& details, const std::string& base, const std::string& picture) {
  if (picture == base) return true;
  for (const ShipDetail& d : details) {
    if (std::find(d.shipSprites.begin(), d.shipSprites.end(), picture) != d.shipSprites.end()) return true;
  }
  return false;
}

}  // namespace cove
