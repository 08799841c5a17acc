// The tutorial's record over the progress store.
#include "model/tutorial_record.h"

#include <algorithm>

#include "core/island.h"
#include "model/record_book.h"

namespace cove {

// Keeps one integer under a key that the caller gives in full, used as it stands. The record book
// shares one record per key and runs Init before the first read. A negative saved stage reads as
// 0.
TutorialRecord& TutorialRecord::Of(Scene& scene, const std::string& stageKey) {
  return RecordBook<TutorialRecord>::Of(scene, stageKey);
}

TutorialRecord::TutorialRecord(Island& island, const std::string& stageKey) : island_(island), key_(stageKey) {}

void TutorialRecord::Init() { island_.InitParameter(key_, int32_t{0}); }

int32_t TutorialRecord::stage() const { return std::max(island_.GetParameter(key_, int32_t{0}), int32_t{0}); }

void TutorialRecord::SetStage(int32_t stage) { island_.SetParameter(key_, stage); }

}  // namespace cove
