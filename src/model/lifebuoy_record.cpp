// A lifebuoy counter's record over the progress store.
#include "model/lifebuoy_record.h"

#include "core/island.h"
#include "core/save_keys.h"
#include "model/record_book.h"

namespace cove {

LifebuoyRecord& LifebuoyRecord::Of(Scene& scene, const std::string& upgradeKey) {
  return RecordBook<LifebuoyRecord>::Of(scene, upgradeKey);
}

LifebuoyRecord::LifebuoyRecord(Island& island, const std::string& upgradeKey)
    : island_(island),
      levelKey_(SaveKeys::GlobalUpgradeLevel(upgradeKey)),
      currentKey_(SaveKeys::LifebuoyCurrent(upgradeKey)),
      timerKey_(SaveKeys::LifebuoyTimer(upgradeKey)) {}

void LifebuoyRecord::Init() {
  // The level is the capacity upgrade's own key; both start it at 1.
  island_.InitParameter(levelKey_, int32_t{1});
  island_.InitParameter(currentKey_, int32_t{3});
  island_.InitParameter(timerKey_, int32_t{0});
}

int32_t LifebuoyRecord::level() const { return island_.GetParameter(levelKey_, int32_t{0}); }

int32_t LifebuoyRecord::current() const { return island_.GetParameter(currentKey_, int32_t{0}); }
void LifebuoyRecord::SetCurrent(int32_t lifebuoys) { island_.SetParameter(currentKey_, lifebuoys); }

int32_t LifebuoyRecord::timer() const { return island_.GetParameter(timerKey_, int32_t{0}); }
void LifebuoyRecord::SetTimer(int32_t seconds) { island_.SetParameter(timerKey_, seconds); }

}  // namespace cove
