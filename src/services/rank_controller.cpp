// The rank panel: name, number and progress toward the next rank.
#include "services/rank_controller.h"

#include <algorithm>

#include "core/island.h"
#include "engine/scene.h"
#include "engine/ui.h"

namespace cove {

void RankController::Awake() { island_ = &Island::Instance(scene()); }

void RankController::Start() {
  InitInfo();
  // Kept for the whole run: the rank stays current even while the panel is hidden.
  EventManager::Subscribe(scene(), EventNames::kLevelUp, this, &RankController::UpdateInfo);
}

int32_t RankController::IndexOf(int32_t level) const {
  auto it = std::find(levels.begin(), levels.end(), level);
  return it == levels.end() ? -1 : static_cast<int32_t>(it - levels.begin());
}

void RankController::ShowRank(int32_t index) {
  currentRank_ = index;
  // A names list shorter than the thresholds leaves the name as it is
  // rather than reading past its end.
  if (rankName && static_cast<size_t>(index) < names.size()) {
    rankName->text = names[static_cast<size_t>(index)];
  }
  if (rankNumber) rankNumber->text = std::to_string(index + 1);
}

void RankController::UpdateFill() {
  float fill = 1.0f;
  const size_t next = static_cast<size_t>(currentRank_) + 1;
  if (next < levels.size()) {
    // Differences in 64 bits so that extreme thresholds cannot overflow.
    const int64_t from = levels[next - 1];
    const int64_t span = int64_t{levels[next]} - from;
    const int64_t done = int64_t{island_->Level()} - from;
    // Two equal thresholds make an empty span: that rank counts as full
    // instead of a bar of 0 / 0.
    fill = span == 0 ? 1.0f : static_cast<float>(done) / static_cast<float>(span);
  }
  if (progress) progress->SetFillAmount(fill);
}

void RankController::InitInfo() {
  // The nearest rank level at or below the player's (and not below 0), found
  // in one pass: stepping down one level at a time took seconds at a huge level.
  const int32_t level = island_->Level();
  int32_t best = -1;
  for (int32_t l : levels) {
    if (l >= 0 && l <= level && l > best) best = l;
  }
  if (best >= 0) ShowRank(IndexOf(best));
  UpdateFill();
}

void RankController::UpdateInfo(const EventArgs&) {
  const int32_t index = IndexOf(island_->Level());
  if (index >= 0) ShowRank(index);
  UpdateFill();
}

void RankController::Describe(Fields& f) const {
  f.Add("currentRank", currentRank_);
  std::vector<std::string> table;
  table.reserve(levels.size());
  for (size_t i = 0; i < levels.size(); ++i) {
    table.push_back(std::to_string(levels[i]) + ": " + (i < names.size() ? names[i] : "?"));
  }
  f.Add("levels", std::move(table));
}

}  // namespace cove
