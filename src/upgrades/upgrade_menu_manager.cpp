// Opening and closing the ship upgrade window.
#include "upgrades/upgrade_menu_manager.h"

#include "core/island.h"
#include "upgrades/pier_manager.h"
#include "upgrades/piers_upgrade.h"
#include "upgrades/windows_manager.h"
#include "upgrades/miniatures_manager.h"

namespace cove {

// wm_ and mm_ stay null when their objects are not configured, which is why Open tests each of
// them before use.
void UpgradeMenuManager::Awake() {
  island_ = &Island::Instance(scene());
  if (windows) wm_ = windows->GetComponent<WindowsManager>();
  if (miniatures) mm_ = miniatures->GetComponent<MiniaturesManager>();
}

void UpgradeMenuManager::OnEnable() {
  EventManager::Subscribe(scene(), EventNames::kOpenShipUpgradeMenu, this, &UpgradeMenuManager::Open);
}

void UpgradeMenuManager::OnDisable() {
  EventManager::Unsubscribe(scene(), EventNames::kOpenShipUpgradeMenu, this, &UpgradeMenuManager::Open);
}

// With the island at level 5 and piers opening at 1 (affordable), 3 (not) and 9, index 0 is taken,
// 1 fails to replace it and 2 is skipped: the result is 0. Were none affordable, it would be 1.
int32_t UpgradeMenuManager::FocusIndex(const std::vector<PierManager*>& piers, const Island& island) {
  int32_t choice = 0;
  bool foundAffordable = false;
  for (size_t i = 0; i < piers.size(); ++i) {
    const PierManager* p = piers[i];
    if (!p || p->minLvl > island.Level()) continue;
    const bool affordable = PiersUpgrade::Affordable(*p, island);
    // Open piers lead until an affordable one is found; then only affordable ones.
    if (!foundAffordable || affordable) choice = static_cast<int32_t>(i);
    foundAffordable = foundAffordable || affordable;
  }
  return choice;
}

void UpgradeMenuManager::Open(const EventArgs& args) {
  // Nothing but a list of piers is an opening request (a missing one is
  // reported, and ignored).
  const auto* list = ArgAt<std::vector<Ref<Component>>>(args, 0);
  if (!list) return;
  std::vector<PierManager*> piers;
  piers.reserve(list->size());
  for (const auto& c : *list) piers.push_back(dynamic_cast<PierManager*>(c.get()));

  if (windows) windows->SetActive(true);
  if (miniatures) miniatures->SetActive(true);
  if (wm_) wm_->SetWindows(piers);
  if (mm_) mm_->SetMiniatures(piers);
  const int32_t choice = FocusIndex(piers, *island_);
  if (mm_) mm_->FocusMiniature(choice);
  if (wm_) wm_->FocusWindow(choice);
}

// Only hides the two objects; the cached managers stay, and the next Open fills them again.
void UpgradeMenuManager::Close() {
  if (windows) windows->SetActive(false);
  if (miniatures) miniatures->SetActive(false);
}

}  // namespace cove
