// An island picture's record over the progress store.
#include "model/island_sprite_record.h"

#include <algorithm>

#include "core/island.h"
#include "core/save_keys.h"
#include "model/record_book.h"

namespace cove {

// Keeps one integer per island in the progress store, under a key built from the island number;
// the upper bound comes from the caller at each read.
IslandSpriteRecord& IslandSpriteRecord::Of(Scene& scene, int32_t islandNumber) {
  return RecordBook<IslandSpriteRecord>::Of(scene, SaveKeys::IslandSpriteLevel(islandNumber));
}

IslandSpriteRecord::IslandSpriteRecord(Island& island, const std::string& key) : island_(island), key_(key) {}

void IslandSpriteRecord::Init() { island_.InitParameter(key_, int32_t{0}); }

int32_t IslandSpriteRecord::step(int32_t last) const {
  // A negative `last` would turn the range upside down: -1 gives 0 to 0 here, not 0 to -1.
  return island_.GetParameterWithin(key_, 0, std::max(last, int32_t{0}));
}

// Stored as given; the range is applied only when step() reads it.
void IslandSpriteRecord::SetStep(int32_t step) { island_.SetParameter(key_, step); }

}  // namespace cove
