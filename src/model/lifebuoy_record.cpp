// A lifebuoy counter's record over the progress store.
#include "model/lifebuoy_record.h"

#include <algorithm>
#include <limits>

#include "core/island.h"
#include "core/save_keys.h"
#include "model/record_book.h"

namespace cove {

LifebuoyRecord& LifebuoyRecord::Of(Scene& scene, const std::string& upgradeKey, const UpgradeSteps& steps,
                                   int32_t period) {
  return RecordBook<LifebuoyRecord>::Of(scene, upgradeKey, steps, period);
}

LifebuoyRecord& LifebuoyRecord::Of(Scene& scene, const std::string& upgradeKey) {
  return Of(scene, upgradeKey, UpgradeSteps::Unknown(), std::numeric_limits<int32_t>::max());
}

LifebuoyRecord::LifebuoyRecord(Island& island, const std::string& upgradeKey, const UpgradeSteps& steps,
                               int32_t period)
    : island_(island),
      levelKey_(SaveKeys::GlobalUpgradeLevel(upgradeKey)),
      currentKey_(SaveKeys::LifebuoyCurrent(upgradeKey)),
      timerKey_(SaveKeys::LifebuoyTimer(upgradeKey)),
      steps_(steps),
      lastLevel_(steps.LastLevel()),
      period_(period) {}

void LifebuoyRecord::Init() {
  // The level is the capacity upgrade's own key; both start it at 1.
  island_.InitParameter(levelKey_, int32_t{1});
  island_.InitParameter(currentKey_, int32_t{3});
  island_.InitParameter(timerKey_, int32_t{0});
}

int32_t LifebuoyRecord::level() const { return island_.GetParameterWithin(levelKey_, 1, lastLevel_); }

int32_t LifebuoyRecord::current() const { return island_.GetParameterWithin(currentKey_, 0, kMostLifebuoys); }
void LifebuoyRecord::SetCurrent(int32_t lifebuoys) {
  island_.SetParameter(currentKey_, std::clamp(lifebuoys, int32_t{0}, kMostLifebuoys));
}

// A countdown never runs longer than one period; one below zero would pay at once.
int32_t LifebuoyRecord::timer() const { return island_.GetParameterWithin(timerKey_, 0, period_); }
void LifebuoyRecord::SetTimer(int32_t seconds) { island_.SetParameter(timerKey_, seconds); }

}  // namespace cove
