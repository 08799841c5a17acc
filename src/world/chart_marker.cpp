// The player's mark on the chart, by the level.
#include "world/chart_marker.h"

#include "core/island.h"
#include "engine/fields.h"
#include "engine/scene.h"

namespace cove {

size_t ChartMarker::EntryAt(int32_t level) const {
  size_t at = 0;
  for (size_t i = 0; i < levels.size() && i < entries.size(); ++i) {
    if (level >= levels[i]) at = i;
  }
  return at;
}

void ChartMarker::Start() { Place(); }

void ChartMarker::Update() {
  // The level moves at most once a frame; the mark follows when it does.
  if (Island::Instance(scene()).Level() != placedLevel_) Place();
}

void ChartMarker::Place() {
  placedLevel_ = Island::Instance(scene()).Level();
  marked_ = EntryAt(placedLevel_);
  if (marked_ >= entries.size() || !entries[marked_]) return;
  transform().SetAnchoredPosition(entries[marked_]->transform().anchoredPosition() + offset);
}

void ChartMarker::Describe(Fields& f) const { f.Add("entry", static_cast<int32_t>(marked_)); }

}  // namespace cove
