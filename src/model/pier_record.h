// PierRecord: a pier's saved state under its ship's name: whether the ship
// is bought, the level of each detail, whether the pier is at its maximum,
// the ship's size and picture, and a black pier's black marks. Two piers of
// one ship name share one record, as they share the keys.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/ship_detail.h"

namespace cove {

class Island;
class Scene;

class PierRecord {
 public:
  // The record of `shipName`; a new save starts from the configured detail
  // levels, size and picture.
  static PierRecord& Of(Scene& scene, const std::string& shipName, const ShipDetails& details, float size,
                        const std::string& shipIcon, bool black);

  PierRecord(Island& island, const std::string& shipName, const ShipDetails& details, float size,
             const std::string& shipIcon, bool black);
  // Creates the keys a new save lacks.
  void Init();

  // The most black marks a pier holds: far more than the wheel gives.
  static constexpr int32_t kMostBlackMarks = 9999;

  bool shipExist() const;
  void SetShipExist();
  // Between 0 and the detail's maximum, whatever the save holds.
  int32_t level(int detail) const;
  DetailLevels levels() const;
  void SetLevel(int detail, int32_t level);
  bool maxLvl() const;
  void SetMaxLvl();
  // The ship's scale as its upgrades left it: between the smallest and the
  // largest its details can give; a saved NaN reads as the configured size.
  float size() const;
  void SetSize(float size);
  // The picture the ship shows: the last one an upgrade gave it, else its
  // own. A saved name that is none of its pictures (an edit, or a save from
  // when ships shared their pictures) reads as the one its details give.
  std::string shipIcon() const;
  void SetShipIcon(const std::string& picture);
  // Between 0 and kMostBlackMarks.
  int32_t blackMark() const;
  void SetBlackMark(int32_t marks);

 private:
  Island& island_;
  std::string detailKeys_[kShipDetails];
  std::string maxLvlKey_, shipExistKey_, sizeKey_, shipIconKey_, blackMarkKey_;
  DetailLevels startLevels_{};
  DetailLevels maxLevels_{};
  float startSize_;
  float smallest_, largest_;
  ShipDetails details_;
  std::string startIcon_;
  bool black_;
};

}  // namespace cove
