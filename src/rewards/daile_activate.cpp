// The daily button's unlock by level.
#include "rewards/daile_activate.h"

#include "core/island.h"
#include "engine/scene.h"

namespace cove {

// Activates `child` once the level reaches unlockLevel, testing it both on enabling and on each
// kLevelUp event, as a level gained while disabled reaches no handler here.
void DaileActivate::OnEnable() {
  EventManager::Subscribe(scene(), EventNames::kLevelUp, this, &DaileActivate::UpdateInfo);
  ShowIfUnlocked();
}

void DaileActivate::OnDisable() {
  EventManager::Unsubscribe(scene(), EventNames::kLevelUp, this, &DaileActivate::UpdateInfo);
}

void DaileActivate::UpdateInfo(const EventArgs&) { ShowIfUnlocked(); }

// With unlockLevel 5, level 4 does nothing.
void DaileActivate::ShowIfUnlocked() {
  if (child && Island::Instance(scene()).Level() >= unlockLevel) child->SetActive(true);
}

void DaileActivate::Describe(Fields& f) const { f.Add("unlockLevel", unlockLevel); }

}  // namespace cove
