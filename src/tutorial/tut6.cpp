// Stage 6: level 3, with the upgrade hint while an upgrade is affordable.
#include "tutorial/tut6.h"

#include "core/island.h"
#include "tutorial/tutorial.h"
#include "upgrades/pier_manager.h"

namespace cove {

// Keeps the upgrade hint in step with what the player can pay for, turning it on and off as money
// changes, and passes the stage at level 3 whatever the hint shows.
void Tut6::Awake() {
  island_ = &Island::Instance(scene());
  if (!childUpgrade) childUpgrade = gameObject().child(0);
}

void Tut6::OnEnable() {
  if (GameObject* hint = childUpgrade.get()) hint->SetActive(false);
}

bool Tut6::UpgradeAffordable() const {
  const PierManager* p = pier.get();
  // A pier at its top level gives false before its cost is read; money equal to the cost is
  // enough.
  return p && !p->maxLvl() && p->GetUpgradeCost() <= island_->Money();
}

void Tut6::Update() {
  if (GameObject* hint = childUpgrade.get()) {
    const bool show = UpgradeAffordable();
    if (hint->activeSelf() != show) hint->SetActive(show);
  }
  if (island_->Level() >= 3) Tutorial::PassStage(gameObject(), &gameObject());
}

void Tut6::Describe(Fields& f) const {
  const GameObject* hint = childUpgrade.get();
  f.Add("upgradeHint", hint != nullptr && hint->activeSelf());
}

}  // namespace cove
