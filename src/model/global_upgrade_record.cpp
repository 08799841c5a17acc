// A global upgrade's record over the progress store.
#include "model/global_upgrade_record.h"

#include "core/island.h"
#include "core/save_keys.h"
#include "model/record_book.h"

namespace cove {

GlobalUpgradeRecord& GlobalUpgradeRecord::Of(Scene& scene, const std::string& key) {
  return RecordBook<GlobalUpgradeRecord>::Of(scene, key);
}

float GlobalUpgradeRecord::SavedValue(Scene& scene, const std::string& key) {
  return Island::Instance(scene).GetParameter(key, 0.0f);
}

GlobalUpgradeRecord::GlobalUpgradeRecord(Island& island, const std::string& key)
    : island_(island), valueKey_(key), levelKey_(SaveKeys::GlobalUpgradeLevel(key)) {}

void GlobalUpgradeRecord::Init() {
  island_.InitParameter(valueKey_, 1.0f);
  island_.InitParameter(levelKey_, int32_t{1});
}

int32_t GlobalUpgradeRecord::level() const { return island_.GetParameter(levelKey_, int32_t{0}); }
void GlobalUpgradeRecord::SetLevel(int32_t level) { island_.SetParameter(levelKey_, level); }

float GlobalUpgradeRecord::value() const { return island_.GetParameter(valueKey_, 0.0f); }
void GlobalUpgradeRecord::SetValue(float value) { island_.SetParameter(valueKey_, value); }

}  // namespace cove
