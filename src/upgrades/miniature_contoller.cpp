// A pier's miniature: its text, tint and lights.
#include "upgrades/miniature_contoller.h"

#include <string>
#include <vector>

#include "core/island.h"
#include "upgrades/pier_manager.h"
#include "upgrades/piers_upgrade.h"

namespace cove {

// Draws one pier's state into its miniature, once when SetInfo binds the pier and again on each
// money, experience or level event while enabled. Every refresh reads the pier and island anew, so
// no copy can go stale. Awake has to run before a refresh with a bound pier, which dereferences
// island_. Focus is separate and works through the parent found in Awake.
void MiniatureContoller::Awake() {
  island_ = &Island::Instance(scene());
  parent_ = gameObject().parent();
}

void MiniatureContoller::OnEnable() {
  EventManager::Subscribe(scene(), EventNames::kChangeMoney, this, &MiniatureContoller::UpdateInfo);
  EventManager::Subscribe(scene(), EventNames::kAddExp, this, &MiniatureContoller::UpdateInfo);
  EventManager::Subscribe(scene(), EventNames::kLevelUp, this, &MiniatureContoller::UpdateInfo);
}

void MiniatureContoller::OnDisable() {
  EventManager::Unsubscribe(scene(), EventNames::kChangeMoney, this, &MiniatureContoller::UpdateInfo);
  EventManager::Unsubscribe(scene(), EventNames::kAddExp, this, &MiniatureContoller::UpdateInfo);
  EventManager::Unsubscribe(scene(), EventNames::kLevelUp, this, &MiniatureContoller::UpdateInfo);
}

void MiniatureContoller::SetInfo(PierManager* pier) {
  pier_ = pier;
  UpdateInfo();
}

void MiniatureContoller::UpdateInfo(const EventArgs&) { UpdateInfo(); }

void MiniatureContoller::UpdateInfo() {
  PierManager* p = pier_.get();
  // An event can arrive before SetInfo has bound a pier; the miniature then keeps its present
  // look.
  if (!p) return;
  const int32_t maxSum = p->MaxShipLevel();
  std::string text;
  Color tint = Color::White();
  // The level test comes first, so it wins even over an owned ship: minLvl 5 on a level 3 island
  // gives a grey "Level 5".
  if (island_->Level() < p->minLvl) {
    tint = kGrey;
    text = "Level " + std::to_string(p->minLvl);
  } else if (p->shipExist()) {
    // ShipLevel starts at 1, so a newly bought ship whose details' maxima add up to 9 reads
    // "1/10".
    text = p->maxLvl() ? "Max" : std::to_string(p->ShipLevel()) + "/" + std::to_string(maxSum);
  } else {
    if (p->black) tint = kGrey;
    text = "0/" + std::to_string(maxSum);
  }
  if (icon) {
    icon->sprite = p->spriteForMenu;
    icon->color = tint;
  }
  if (level) level->text = text;
  if (Light) Light->SetActive(PiersUpgrade::Affordable(*p, *island_));
}

void MiniatureContoller::FocusThis() {
  std::vector<MiniatureContoller*> row;
  if (GameObject* p = parent_.get()) {
    // Hidden miniatures too, so none keeps a stale back-light for later.
    p->GetComponentsInChildren(row, true);
  } else {
    row.push_back(this);
  }
  // This miniature is in the row too, so its own light must be switched on after the loop.
  for (MiniatureContoller* m : row) m->UnfocusThis();
  if (backLight) backLight->SetActive(true);
}

void MiniatureContoller::UnfocusThis() {
  if (backLight) backLight->SetActive(false);
}

void MiniatureContoller::Describe(Fields& f) const {
  f.Add("pier", pier_ ? pier_->shipName : std::string{});
  f.Add("level", level ? level->text : std::string{});
  f.Add("focused", backLight && backLight->activeSelf());
  f.Add("light", Light && Light->activeSelf());
}

}  // namespace cove
