// The miniature row: binding and focus.
#include "upgrades/miniatures_manager.h"

#include <algorithm>

namespace cove {

// Hands piers and focus to the miniatures by index, so mcs must follow the order of the pier list
// and of the scroll event's pages.
void MiniaturesManager::OnEnable() {
  EventManager::Subscribe(scene(), EventNames::kSnapScrolling, this, &MiniaturesManager::FocusMiniature);
}

void MiniaturesManager::OnDisable() {
  EventManager::Unsubscribe(scene(), EventNames::kSnapScrolling, this, &MiniaturesManager::FocusMiniature);
}

void MiniaturesManager::SetMiniatures(const std::vector<PierManager*>& piers) {
  // With 3 piers and 5 miniatures, the last two are left untouched and keep any pier bound
  // earlier.
  const size_t n = std::min(piers.size(), mcs.size());
  for (size_t i = 0; i < n; ++i) {
    if (mcs[i] && piers[i]) mcs[i]->SetInfo(piers[i]);
  }
}

void MiniaturesManager::FocusMiniature(int32_t id) {
  if (id < 0 || static_cast<size_t>(id) >= mcs.size()) return;
  if (auto* m = mcs[static_cast<size_t>(id)].get()) m->FocusThis();
}

void MiniaturesManager::FocusMiniature(const EventArgs& args) {
  // Without an index in the event, the focus stays where it was.
  if (const int32_t* id = ArgAt<int32_t>(args, 0)) FocusMiniature(*id);
}

}  // namespace cove
