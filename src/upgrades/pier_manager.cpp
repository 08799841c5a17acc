// Piers: prices, reward and raid time by detail level, the purchase and the
// upgrades, black marks, and the ship object the pier creates.
#include "upgrades/pier_manager.h"

#include <algorithm>

#include "core/event_manager.h"
#include "core/game_sounds.h"
#include "core/island.h"
#include "engine/game_object.h"
#include "engine/sound.h"
#include "fleet/ship.h"
#include "fleet/ship_click.h"
#include "rewards/lifebuoy_manager.h"

namespace cove {

namespace {
const BigDigit kNone;
}  // namespace

PierManager::Detail PierManager::DetailAt(int k) {
  switch (k) {
    case 1:
      return {detailName1, detailMaxLvl1, detailCurrentLvl1, detailSizeModifier1, detailShipSprites1};
    case 2:
      return {detailName2, detailMaxLvl2, detailCurrentLvl2, detailSizeModifier2, detailShipSprites2};
    default:
      return {detailName3, detailMaxLvl3, detailCurrentLvl3, detailSizeModifier3, detailShipSprites3};
  }
}

int32_t PierManager::CurrentLvl(int k) const {
  return k == 1 ? detailCurrentLvl1 : k == 2 ? detailCurrentLvl2 : detailCurrentLvl3;
}

const BigDigit& PierManager::detailStartCost(int k) const {
  return k >= 1 && k <= 3 ? detailStartCost_[k - 1] : kNone;
}

const BigDigit& PierManager::detailCostIncrease(int k) const {
  return k >= 1 && k <= 3 ? detailCostIncrease_[k - 1] : kNone;
}

void PierManager::Awake() {
  island_ = &Island::Instance(scene());
  if (spriteForMenu.empty()) spriteForMenu = shipIcon;
}

void PierManager::Start() {
  for (int k = 1; k <= 3; ++k) {
    Detail d = DetailAt(k);
    island_->InitParameter(Key("_" + d.name), d.currentLvl);
  }
  island_->InitParameter(Key("_maxLvl"), int32_t{0});
  island_->InitParameter(Key("_shipExist"), int32_t{0});
  island_->InitParameter(Key("_size"), size);
  island_->InitParameter(Key("_shipIcon"), shipIcon);
  if (black) {
    island_->InitParameter(Key("_blackMark"), int32_t{0});
    blackMark_ = island_->GetParameter(Key("_blackMark"), int32_t{0});
  }
  for (int k = 1; k <= 3; ++k) {
    Detail d = DetailAt(k);
    d.currentLvl = island_->GetParameter(Key("_" + d.name), int32_t{0});
  }
  maxLvl = island_->GetParameter(Key("_maxLvl"), int32_t{0}) != 0;
  shipExist = island_->GetParameter(Key("_shipExist"), int32_t{0}) != 0;
  // The ship looks as the player left it: the size and picture its upgrades gave it.
  size = island_->GetParameter(Key("_size"), 0.0f);
  currentIcon_ = island_->GetParameter(Key("_shipIcon"), std::string{});
  if (currentIcon_.empty()) currentIcon_ = shipIcon;

  startPrice_ = BigDigit(startPriceMantissa, startPriceExponent);
  detailStartCost_[0] = BigDigit(detailStartCostMantissa1, detailStartCostExponent1);
  detailStartCost_[1] = BigDigit(detailStartCostMantissa2, detailStartCostExponent2);
  detailStartCost_[2] = BigDigit(detailStartCostMantissa3, detailStartCostExponent3);
  detailCostIncrease_[0] = BigDigit(detailCostIncreaseMantissa1, detailCostIncreaseExponent1);
  detailCostIncrease_[1] = BigDigit(detailCostIncreaseMantissa2, detailCostIncreaseExponent2);
  detailCostIncrease_[2] = BigDigit(detailCostIncreaseMantissa3, detailCostIncreaseExponent3);

  if (shipExist) {
    if (!shipObject_) {
      CreateShip();
    } else {
      UpdadeShipInfo();
    }
  }
}

void PierManager::Update() {
  // Bought but not built yet: this is how a purchase makes the ship appear.
  if (shipExist && !shipObject_) CreateShip();
}

BigDigit PierManager::DetailPrice(int k) const {
  return detailStartCost_[k - 1] + detailCostIncrease_[k - 1] * CurrentLvl(k);
}

BigDigit PierManager::GetUpgradeCost() const {
  if (!shipExist) return startPrice_;
  if (detailCurrentLvl1 != detailMaxLvl1) return DetailPrice(1);
  if (detailCurrentLvl2 != detailMaxLvl2) return DetailPrice(2);
  return DetailPrice(3);
}

BigDigit PierManager::GetReward() const {
  auto step = [](int64_t change, int32_t level) {
    return BigDigit(static_cast<double>(change * static_cast<int64_t>(level)));
  };
  return BigDigit(static_cast<double>(startReward)) + step(detailChangeReward1, detailCurrentLvl1) +
         step(detailChangeReward2, detailCurrentLvl2) + step(detailChangeReward3, detailCurrentLvl3);
}

float PierManager::GetRaidTime() const {
  float t = startRaidTime + detailChangeRaidTime1 * static_cast<float>(detailCurrentLvl1);
  t = t + detailChangeRaidTime2 * static_cast<float>(detailCurrentLvl2);
  t = t + detailChangeRaidTime3 * static_cast<float>(detailCurrentLvl3);
  return std::max(0.0f, t);
}

void PierManager::Upgrade() {
  if (maxLvl) return;
  const bool paid = black ? ChangeBlackMark(-1) : island_->ChangeMoney(-GetUpgradeCost());
  if (!paid) {
    PlaySound(scene(), GameSounds::kPurchaseRefused);
    return;
  }
  if (!shipExist) {
    shipExist = true;
    island_->SetParameter(Key("_shipExist"), int32_t{1});
    EventManager::SendEvent(scene(), "ShipBought", {shipName});
  } else {
    for (int k = 1; k <= 3; ++k) {
      Detail d = DetailAt(k);
      if (d.currentLvl >= d.maxLvl) continue;
      d.currentLvl += 1;
      island_->SetParameter(Key("_" + d.name), d.currentLvl);
      int32_t shipLevel = 1;
      for (int j = 1; j <= k; ++j) shipLevel += CurrentLvl(j);
      EventManager::SendEvent(scene(), "ShipUpgraded", {shipName, shipLevel});
      if (d.currentLvl == 1) size += d.sizeModifier;
      if (d.shipSprites.size() >= static_cast<size_t>(d.currentLvl)) {
        currentIcon_ = d.shipSprites[static_cast<size_t>(d.currentLvl - 1)];
        if (ship_) ship_->SetShip(size, currentIcon_);
        island_->SetParameter(Key("_shipIcon"), currentIcon_);
      } else if (ship_) {
        ship_->SetSize(size);
      }
      break;
    }
  }
  UpdadeShipInfo();
  if (detailCurrentLvl3 == detailMaxLvl3) {
    maxLvl = true;
    island_->SetParameter(Key("_maxLvl"), int32_t{1});
  }
  island_->SetParameter(Key("_size"), size);
}

bool PierManager::ChangeBlackMark(int32_t value) {
  Island& island = Island::Instance(scene());
  if (!started()) {
    // The wheel may pay a pier that has not had its first frame (a hidden
    // island): read its saved state first, or the marks would be overwritten.
    island.InitParameter(Key("_blackMark"), int32_t{0});
    blackMark_ = island.GetParameter(Key("_blackMark"), int32_t{0});
    maxLvl = island.GetParameter(Key("_maxLvl"), int32_t{0}) != 0;
  }
  if (maxLvl || blackMark_ + value < 0) return false;
  blackMark_ += value;
  island.SetParameter(Key("_blackMark"), blackMark_);
  return true;
}

void PierManager::CreateShip() {
  if (shipObject_ || !shipPref) return;
  GameObject& o = scene().Instantiate(shipPref, shipName, ships.get());
  o.SetAsFirstSibling();  // drawn behind its siblings
  shipObject_ = &o;
  ShipClick* click = o.GetComponentInChildren<ShipClick>(true);
  if (click) click->lifebuoys = lifebuoys;
  ship_ = o.GetComponentInChildren<Ship>(true);
  if (ship_) {
    ship_->CreateShip(rise, angle, size, currentIcon_, speedAngle, speedLinear, speedRaidModifier,
                      GetRaidTime(), GetReward(), islandNumber, shipName, islandController);
  }
  if (click) click->color = color;
}

void PierManager::UpdadeShipInfo() {
  if (ship_) ship_->SetRaid(GetRaidTime(), GetReward());
}

void PierManager::Describe(Fields& f) const {
  f.Add("shipName", shipName);
  f.Add("shipDisplayName", DisplayName());
  f.Add("shipExist", shipExist);
  f.Add("maxLvl", maxLvl);
  f.Add("detailCurrentLvl1", detailCurrentLvl1);
  f.Add("detailCurrentLvl2", detailCurrentLvl2);
  f.Add("detailCurrentLvl3", detailCurrentLvl3);
  f.Add("size", size);
  f.Add("shipIcon", currentIcon_);
  f.Add("blackMark", blackMark_);
  f.Add("startPrice", BigField{startPrice_.Mantissa(), startPrice_.Exponent(), startPrice_.ToString()});
  const BigDigit cost = GetUpgradeCost();
  f.Add("upgradeCost", BigField{cost.Mantissa(), cost.Exponent(), cost.ToString()});
}

}  // namespace cove
