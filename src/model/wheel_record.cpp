// A wheel's record over the progress store, and its reward steps.
#include "model/wheel_record.h"

#include <algorithm>
#include <cstddef>

#include "core/island.h"
#include "core/save_keys.h"
#include "model/record_book.h"

namespace cove {

// Counts a wheel's used spins under a key formed from its name, and works out reward steps from
// plain lists without touching the store. ReachedStep turns a level into a step, which FactorsUpTo
// can turn into the factors gathered so far.
WheelRecord& WheelRecord::Of(Scene& scene, const std::string& rouletteName) {
  return RecordBook<WheelRecord>::Of(scene, rouletteName);
}

WheelRecord::WheelRecord(Island& island, const std::string& rouletteName)
    : island_(island), numKey_(SaveKeys::WheelNum(rouletteName)) {}

void WheelRecord::Init() { island_.InitParameter(numKey_, int32_t{0}); }

int32_t WheelRecord::num() const { return island_.GetParameter(numKey_, int32_t{0}); }
void WheelRecord::SetNum(int32_t used) { island_.SetParameter(numKey_, used); }

// The list need not be sorted: with steps 10, 5, 20 and level 12 the result is 10.
int32_t ReachedStep(const std::vector<int32_t>& levels, int32_t level) {
  int32_t reached = 0;
  for (int32_t l : levels) {
    if (l >= 1 && l <= level && l > reached) reached = l;
  }
  return reached;
}

std::vector<float> FactorsUpTo(const std::vector<int32_t>& levels, const std::vector<float>& modifiers, int32_t step) {
  auto it = std::find(levels.begin(), levels.end(), step);
  if (it == levels.end()) return {};
  // For steps 5, 10, 20 and step 10 the position is 1, so two factors are taken, or one if only
  // one is given.
  const size_t n = std::min(static_cast<size_t>(it - levels.begin()) + 1, modifiers.size());
  return std::vector<float>(modifiers.begin(), modifiers.begin() + static_cast<std::ptrdiff_t>(n));
}

}  // namespace cove
