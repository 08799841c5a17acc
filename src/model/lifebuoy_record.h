// LifebuoyRecord: an island's lifebuoy counter as saved, under the key of its
// capacity upgrade (e.g. "GlobalSpins1"): the lifebuoys held, the seconds
// left on the refill countdown (0: none running), and the capacity upgrade's
// level, which the counter reads to know its capacity.
#pragma once

#include <cstdint>
#include <string>

#include "model/global_upgrade_record.h"

namespace cove {

class Island;
class Scene;

class LifebuoyRecord {
 public:
  // The most lifebuoys a counter holds: far more than play gives (the count
  // may pass the capacity), few enough for the count's label.
  static constexpr int32_t kMostLifebuoys = 999;

  // `steps` are the capacity upgrade's levels and `period` the seconds per
  // lifebuoy: what the saved level and countdown are held to.
  static LifebuoyRecord& Of(Scene& scene, const std::string& upgradeKey, const UpgradeSteps& steps, int32_t period);
  // The record as its counter made it, or one with unknown levels and period.
  static LifebuoyRecord& Of(Scene& scene, const std::string& upgradeKey);

  LifebuoyRecord(Island& island, const std::string& upgradeKey, const UpgradeSteps& steps, int32_t period);
  // Creates the keys a new save lacks: level 1, three lifebuoys, no countdown.
  void Init();

  // Each between its bounds, whatever the save holds: the level between 1
  // and the upgrade's last, the count between 0 and kMostLifebuoys, the
  // countdown between 0 and the period.
  int32_t level() const;
  int32_t current() const;
  void SetCurrent(int32_t lifebuoys);
  int32_t timer() const;
  void SetTimer(int32_t seconds);

 private:
  Island& island_;
  std::string levelKey_, currentKey_, timerKey_;
  UpgradeSteps steps_;
  int32_t lastLevel_;
  int32_t period_;
};

}  // namespace cove
