// A global upgrade's record over the progress store.
#include "model/global_upgrade_record.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/island.h"
#include "core/save_keys.h"
#include "model/record_book.h"

namespace cove {

namespace {

// A level a purchase can still add one to.
constexpr int32_t kMostLevels = std::numeric_limits<int32_t>::max() - 1;

}  // namespace

float UpgradeSteps::ValueAt(int32_t level) const {
  return startReward + modifier * static_cast<float>(level - 1);
}

int32_t UpgradeSteps::LastLevel() const {
  if (!known) return kMostLevels;
  if (!(startReward < maxReward)) return 1;
  if (!(modifier > 0) || !std::isfinite(modifier)) return kMostLevels;
  // The first level whose value reaches the maximum; the values only grow
  // with the level, in floats too.
  if (ValueAt(kMostLevels) < maxReward) return kMostLevels;
  int32_t below = 1, reaches = kMostLevels;
  while (reaches - below > 1) {
    const int32_t mid = below + (reaches - below) / 2;
    (ValueAt(mid) < maxReward ? below : reaches) = mid;
  }
  return reaches;
}

GlobalUpgradeRecord& GlobalUpgradeRecord::Of(Scene& scene, const std::string& key, const UpgradeSteps& steps) {
  return RecordBook<GlobalUpgradeRecord>::Of(scene, key, steps);
}

float GlobalUpgradeRecord::SavedValue(Scene& scene, const std::string& key) {
  if (GlobalUpgradeRecord* record = scene.Shared<RecordBook<GlobalUpgradeRecord>>().Find(key)) return record->value();
  const float value = Island::Instance(scene).GetParameter(key, 0.0f);
  return std::isfinite(value) && value > 0 ? value : 0.0f;
}

GlobalUpgradeRecord::GlobalUpgradeRecord(Island& island, const std::string& key, const UpgradeSteps& steps)
    : island_(island), valueKey_(key), levelKey_(SaveKeys::GlobalUpgradeLevel(key)), steps_(steps), lastLevel_(steps.LastLevel()) {}

void GlobalUpgradeRecord::Init() {
  island_.InitParameter(valueKey_, 1.0f);
  island_.InitParameter(levelKey_, int32_t{1});
}

int32_t GlobalUpgradeRecord::level() const { return island_.GetParameterWithin(levelKey_, 1, lastLevel_); }
void GlobalUpgradeRecord::SetLevel(int32_t level) { island_.SetParameter(levelKey_, level); }

float GlobalUpgradeRecord::value() const {
  if (!steps_.known) return island_.GetParameterWithin(valueKey_, 0.0f, std::numeric_limits<float>::max(), 1.0f);
  // The values in force run from the first level's to the completing one's,
  // held to the maximum (a save from before that level's value was stored
  // holds the one below); a new save holds 1 until the button's first frame.
  const auto inForce = [&](int32_t level) { return std::min(steps_.ValueAt(level), steps_.maxReward); };
  const float first = steps_.ValueAt(1), last = lastLevel_ > 1 ? inForce(lastLevel_) : first;
  const float lo = std::min({1.0f, first, last}), hi = std::max({1.0f, first, last});
  return island_.GetParameterWithin(valueKey_, lo, hi, lastLevel_ > 1 ? inForce(level()) : first);
}
void GlobalUpgradeRecord::SetValue(float value) { island_.SetParameter(valueKey_, value); }

}  // namespace cove
