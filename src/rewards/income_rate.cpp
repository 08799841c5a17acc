// The HUD's income a second.
#include "rewards/income_rate.h"

#include <string>

#include "core/island.h"
#include "core/number_text.h"
#include "core/save_keys.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "fleet/island_controller.h"
#include "fleet/ship.h"
#include "model/global_upgrade_record.h"
#include "upgrades/pier_manager.h"

namespace cove {

namespace {

constexpr EventName kEvents[] = {EventNames::kLevelUp, EventNames::kShipBought, EventNames::kShipUpgraded,
                                  EventNames::kUpgradeBought, EventNames::kAddExp};

}  // namespace

void IncomeRate::OnEnable() {
  for (EventName e : kEvents) EventManager::Subscribe(scene(), e, this, &IncomeRate::Changed);
  dirty_ = true;
}

void IncomeRate::OnDisable() {
  for (EventName e : kEvents) EventManager::Unsubscribe(scene(), e, this, &IncomeRate::Changed);
}

namespace {
// Under 10^4 a rate keeps its decimals ("+0.75/s" rather than "+1/s"); above,
// the money's short form.
std::string RateText(const BigDigit& v) { return v < BigDigit(1e4) ? NumberText(v.ToDouble()) : v.ToString(); }
}  // namespace

// In the frame after a change, when every first frame (the upgrades writing
// their values) and every new ship are in place.
void IncomeRate::Update() {
  if (!dirty_) return;
  dirty_ = !Recompute();
  if (moneyText) moneyText->text = "+" + RateText(money_) + "/s";
  if (expText) expText->text = exp_ > 0 ? "+" + RateText(exp_) + " XP/s" : std::string();
}

bool IncomeRate::Recompute() {
  const int32_t level = Island::Instance(scene()).Level();
  money_ = BigDigit::zero;
  for (const auto& i : islands) {
    if (!i || i->minLevel > level) continue;
    const double cycle = static_cast<double>(i->clickDelay) + i->AutoclickDelay();
    if (cycle > 0) money_ += i->Reward() * (1.0 / cycle);
  }

  bool complete = true;
  exp_ = BigDigit::zero;
  for (const auto& p : piers) {
    if (!p || !p->shipExist()) continue;
    // A ship sets its speeds on its first frame.
    const Ship* ship = p->ship();
    if (!ship || !ship->started()) {
      complete = false;
      continue;
    }
    const int32_t n = ship->islandNumber();
    const float e = GlobalUpgradeRecord::SavedValue(scene(), SaveKeys::GlobalUpgrade("GlobalEarnings", n));
    // A ship that would never come round earns nothing.
    const double cycle = ship->CycleSeconds();
    if (cycle > 0) exp_ += ship->reward() * e * (1.0 / cycle);
  }
  return complete;
}

void IncomeRate::Describe(Fields& f) const {
  f.Add("moneyPerSecond", BigField{money_.Mantissa(), money_.Exponent(), money_.ToString()});
  f.Add("expPerSecond", BigField{exp_.Mantissa(), exp_.Exponent(), exp_.ToString()});
}

}  // namespace cove
