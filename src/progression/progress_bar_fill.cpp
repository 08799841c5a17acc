// The per-frame level bar.
#include "progression/progress_bar_fill.h"

#include "core/island.h"
#include "progression/level_display.h"

namespace cove {

// Every frame, reads the store's level and experience fraction anew and writes them to whichever
// widgets the scene has set.
Island& ProgressBarFill::island() const { return Island::Instance(scene()); }

void ProgressBarFill::Update() {
  const Island& store = island();
  if (text) text->text = LevelTitle(store.Level());
  if (fill) fill->SetFillAmount(ExpProgress(store));
}

}  // namespace cove
