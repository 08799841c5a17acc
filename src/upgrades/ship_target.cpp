// The first ship's price as a goal.
#include "upgrades/ship_target.h"

#include <algorithm>

#include "core/island.h"
#include "engine/game_object.h"
#include "engine/ui.h"
#include "upgrades/pier_manager.h"

namespace cove {

void ShipTarget::OnEnable() {
  EventManager::Subscribe(scene(), EventNames::kChangeMoney, this, &ShipTarget::Refresh);
  EventManager::Subscribe(scene(), EventNames::kShipBought, this, &ShipTarget::Refresh);
}

void ShipTarget::OnDisable() {
  EventManager::Unsubscribe(scene(), EventNames::kChangeMoney, this, &ShipTarget::Refresh);
  EventManager::Unsubscribe(scene(), EventNames::kShipBought, this, &ShipTarget::Refresh);
}

// The money a save loads with sends no event: the first frame reads it.
void ShipTarget::Start() { Refresh(); }

void ShipTarget::Refresh() {
  if (!pier || pier->shipExist()) {
    gameObject().SetActive(false);
    return;
  }
  if (caption) caption->text = pier->DisplayName();
  const BigDigit money = Island::Instance(scene()).Money();
  const BigDigit price = pier->startPrice();
  // Money as the counter shows it, the price as price labels do.
  if (amount) amount->text = money.CustomString() + "/" + price.ToString();
  if (fill) fill->SetFillAmount(price <= money ? 1.0f : std::clamp((money / price).ToFloat(), 0.0f, 1.0f));
}

void ShipTarget::Describe(Fields& f) const {
  f.Add("pier", pier ? pier->gameObject().Path() : std::string());
}

}  // namespace cove
