// The page strip of the ship upgrade window.
#include "upgrades/windows_manager.h"

#include <algorithm>

#include "engine/game_object.h"

namespace cove {

SnapScrolling* WindowsManager::FindScroller() const {
  if (mcs.empty() || !mcs.front()) return nullptr;
  return mcs.front()->gameObject().GetComponentInParent<SnapScrolling>();
}

void WindowsManager::Awake() { ss_ = FindScroller(); }

void WindowsManager::SetWindows(const std::vector<PierManager*>& piers) {
  const size_t n = std::min(piers.size(), mcs.size());
  for (size_t i = 0; i < n; ++i) {
    if (mcs[i] && piers[i]) mcs[i]->GenerateMenu(piers[i]);
  }
}

void WindowsManager::FocusWindow(int32_t id) {
  // Pages wired after creation are still found.
  if (!ss_) ss_ = FindScroller();
  if (ss_) ss_->SetPan(id);
}

}  // namespace cove
