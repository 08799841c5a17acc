// A pier's record over the progress store.
#include "model/pier_record.h"

#include <algorithm>

#include "core/island.h"
#include "core/save_keys.h"
#include "model/record_book.h"

namespace cove {

// Maps a ship's name to a set of save keys and holds what is read from them to what the ship's
// configuration allows. The constructor forms the keys and derives the bounds from the details,
// then the record book runs Init, and the getters apply the bounds. Levels, size and picture are
// written as given and corrected only on reading. The configuration counts only in the call that
// first makes the record; later calls with the same name get that record unchanged.
PierRecord& PierRecord::Of(Scene& scene, const std::string& shipName, const ShipDetails& details, float size,
                           const std::string& shipIcon, bool black) {
  return RecordBook<PierRecord>::Of(scene, shipName, details, size, shipIcon, black);
}

PierRecord::PierRecord(Island& island, const std::string& shipName, const ShipDetails& details, float size,
                       const std::string& shipIcon, bool black)
    : island_(island),
      maxLvlKey_(SaveKeys::PierMaxLvl(shipName)),
      shipExistKey_(SaveKeys::PierShipExist(shipName)),
      sizeKey_(SaveKeys::PierSize(shipName)),
      shipIconKey_(SaveKeys::PierShipIcon(shipName)),
      blackMarkKey_(SaveKeys::PierBlackMark(shipName)),
      startSize_(size),
      details_(details),
      startIcon_(shipIcon),
      black_(black) {
  // Both bounds start at the configured size and each detail widens at most one of them: size 1.0
  // with modifiers 0.2, -0.1 and 0.3 ends at 0.9 to 1.5.
  smallest_ = largest_ = size;
  for (int k = 0; k < kShipDetails; ++k) {
    const ShipDetail& d = details[static_cast<size_t>(k)];
    detailKeys_[k] = SaveKeys::PierDetail(shipName, d.name);
    startLevels_[static_cast<size_t>(k)] = d.currentLvl;
    // A configured start level is one of the game's own, even past the maximum.
    maxLevels_[static_cast<size_t>(k)] = std::max({d.maxLvl, d.currentLvl, int32_t{0}});
    // Each detail adds its size step once, at its first level.
    smallest_ += std::min(d.sizeModifier, 0.0f);
    largest_ += std::max(d.sizeModifier, 0.0f);
  }
}

// The record book runs this again after the store was wiped, so the starting values are kept as
// members.
void PierRecord::Init() {
  for (int k = 0; k < kShipDetails; ++k) island_.InitParameter(detailKeys_[k], startLevels_[static_cast<size_t>(k)]);
  island_.InitParameter(maxLvlKey_, int32_t{0});
  island_.InitParameter(shipExistKey_, int32_t{0});
  island_.InitParameter(sizeKey_, startSize_);
  island_.InitParameter(shipIconKey_, startIcon_);
  // Only a black pier is paid in marks.
  if (black_) island_.InitParameter(blackMarkKey_, int32_t{0});
}

bool PierRecord::shipExist() const { return island_.GetParameter(shipExistKey_, int32_t{0}) != 0; }
void PierRecord::SetShipExist() { island_.SetParameter(shipExistKey_, int32_t{1}); }

// The index is not checked: it must be 0 to 2, so a caller holding kNoDetail (-1) has to stop
// before this.
int32_t PierRecord::level(int detail) const {
  return island_.GetParameterWithin(detailKeys_[detail], 0, maxLevels_[static_cast<size_t>(detail)]);
}

DetailLevels PierRecord::levels() const { return {level(0), level(1), level(2)}; }

void PierRecord::SetLevel(int detail, int32_t level) { island_.SetParameter(detailKeys_[detail], level); }

bool PierRecord::maxLvl() const { return island_.GetParameter(maxLvlKey_, int32_t{0}) != 0; }
void PierRecord::SetMaxLvl() { island_.SetParameter(maxLvlKey_, int32_t{1}); }

float PierRecord::size() const { return island_.GetParameterWithin(sizeKey_, smallest_, largest_, startSize_); }
void PierRecord::SetSize(float size) { island_.SetParameter(sizeKey_, size); }

std::string PierRecord::shipIcon() const {
  const std::string picture = island_.GetParameter(shipIconKey_, std::string());
  if (picture.empty()) return startIcon_;
  // Any picture of the ship passes, even one further along than the saved levels.
  if (IsShipPicture(details_, startIcon_, picture)) return picture;
  // An edit, or a save from when ships shared their pictures: the ship's own
  // levels tell which of its pictures it has earned.
  const std::string earned = ShipPicture(details_, levels(), startIcon_);
  island_.ReportReplaced(shipIconKey_, "\"" + picture + "\"", "\"" + earned + "\"");
  // With levels 2, 1, 0 the third detail is skipped and the second one's first picture is
  // returned, if its list has one.
  return earned;
}
void PierRecord::SetShipIcon(const std::string& picture) { island_.SetParameter(shipIconKey_, picture); }

int32_t PierRecord::blackMark() const { return island_.GetParameterWithin(blackMarkKey_, 0, kMostBlackMarks); }
void PierRecord::SetBlackMark(int32_t marks) {
  island_.SetParameter(blackMarkKey_, std::clamp(marks, int32_t{0}, kMostBlackMarks));
}

}  // namespace cove
