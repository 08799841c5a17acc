// The quests' record over the progress store.
#include "model/quest_record.h"

#include <algorithm>

#include "core/island.h"
#include "core/save_keys.h"
#include "model/record_book.h"

namespace cove {

// Holds the progress of the quest chain in two integers under fixed keys. The record book asks for
// a name, so Of passes a constant one, which the constructor ignores.
QuestRecord& QuestRecord::Of(Scene& scene) { return RecordBook<QuestRecord>::Of(scene, ""); }

QuestRecord::QuestRecord(Island& island, const std::string&) : island_(island) {}

void QuestRecord::Init() {
  island_.InitParameter(SaveKeys::kQuestLevel, int32_t{0});
  island_.InitParameter(SaveKeys::kQuestOpened, int32_t{0});
}

int32_t QuestRecord::questLevel() const {
  return std::max(island_.GetParameter(SaveKeys::kQuestLevel, int32_t{0}), int32_t{0});
}
void QuestRecord::SetQuestLevel(int32_t claimed) { island_.SetParameter(SaveKeys::kQuestLevel, claimed); }

// Only exactly 1 counts as opened; a saved 2 or -1 reads as not opened.
bool QuestRecord::opened() const { return island_.GetParameter(SaveKeys::kQuestOpened, int32_t{0}) == 1; }
void QuestRecord::SetOpened() { island_.SetParameter(SaveKeys::kQuestOpened, int32_t{1}); }

}  // namespace cove
