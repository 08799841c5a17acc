// The pier group: its marker and the window's opening request.
#include "upgrades/piers_upgrade.h"

#include "core/island.h"
#include "upgrades/pier_manager.h"

namespace cove {

bool PiersUpgrade::Affordable(const PierManager& pier, const Island& island) {
  // A mark means a purchase possible now: a black ship below its opening
  // level cannot be bought, whatever marks wait for it.
  if (pier.maxLvl() || island.Level() < pier.minLvl) return false;
  if (pier.black) return pier.GetBlackMark() >= 1;
  return pier.GetUpgradeCost() <= island.Money();
}

// UpdateInfo dereferences island_ without a null test, so this must run before the first event
// arrives.
void PiersUpgrade::Awake() { island_ = &Island::Instance(scene()); }

void PiersUpgrade::OnEnable() {
  EventManager::Subscribe(scene(), EventNames::kChangeMoney, this, &PiersUpgrade::UpdateInfo);
  EventManager::Subscribe(scene(), EventNames::kAddExp, this, &PiersUpgrade::UpdateInfo);
  EventManager::Subscribe(scene(), EventNames::kLevelUp, this, &PiersUpgrade::UpdateInfo);
  // A restart or a page shown again has no event to wait for: the mark is
  // right from the first frame.
  UpdateInfo();
}

void PiersUpgrade::OnDisable() {
  EventManager::Unsubscribe(scene(), EventNames::kChangeMoney, this, &PiersUpgrade::UpdateInfo);
  EventManager::Unsubscribe(scene(), EventNames::kAddExp, this, &PiersUpgrade::UpdateInfo);
  EventManager::Unsubscribe(scene(), EventNames::kLevelUp, this, &PiersUpgrade::UpdateInfo);
}

void PiersUpgrade::OpenShipUpgradeMenu() {
  std::vector<Ref<Component>> list;
  list.reserve(piers.size());
  for (const auto& p : piers) list.emplace_back(p.get());
  EventManager::SendEvent(scene(), EventNames::kOpenShipUpgradeMenu, {std::move(list)});
}

void PiersUpgrade::UpdateInfo(const EventArgs&) { UpdateInfo(); }

void PiersUpgrade::UpdateInfo() {
  if (!flag) return;
  bool any = false;
  for (const auto& p : piers) {
    if (p && Affordable(*p, *island_)) {
      any = true;
      break;
    }
  }
  // Written only on a change, so the frequent money events leave an unchanged marker alone.
  if (flag->activeSelf() != any) flag->SetActive(any);
}

void PiersUpgrade::Describe(Fields& f) const {
  f.Add("flag", flag && flag->activeSelf());
  f.Add("piers", static_cast<int32_t>(piers.size()));
}

}  // namespace cove
