// Piers: prices, reward and raid time by detail level, the purchase and the
// upgrades, black marks, and the ship object the pier creates.
#include "upgrades/pier_manager.h"

#include <algorithm>

#include "core/event_manager.h"
#include "core/island.h"
#include "engine/game_object.h"
#include "fleet/ship.h"
#include "fleet/ship_click.h"
#include "rewards/lifebuoy_manager.h"

namespace cove {

DetailLevels PierManager::Levels() const {
  return {details[0].currentLvl, details[1].currentLvl, details[2].currentLvl};
}

int PierManager::NextDetail() const { return cove::NextDetail(details, Levels()); }

int32_t PierManager::ShipLevel() const {
  int32_t n = 1;
  for (const ShipDetail& d : details) n += d.currentLvl;
  return n;
}

int32_t PierManager::MaxShipLevel() const {
  int32_t n = 1;
  for (const ShipDetail& d : details) n += d.maxLvl;
  return n;
}

void PierManager::Awake() {
  island_ = &Island::Instance(scene());
  if (spriteForMenu.empty()) spriteForMenu = shipIcon;
}

void PierManager::Start() {
  for (const ShipDetail& d : details) island_->InitParameter(Key("_" + d.name), d.currentLvl);
  island_->InitParameter(Key("_maxLvl"), int32_t{0});
  island_->InitParameter(Key("_shipExist"), int32_t{0});
  island_->InitParameter(Key("_size"), size);
  island_->InitParameter(Key("_shipIcon"), shipIcon);
  if (black) {
    island_->InitParameter(Key("_blackMark"), int32_t{0});
    blackMark_ = island_->GetParameter(Key("_blackMark"), int32_t{0});
  }
  for (ShipDetail& d : details) d.currentLvl = island_->GetParameter(Key("_" + d.name), int32_t{0});
  maxLvl = island_->GetParameter(Key("_maxLvl"), int32_t{0}) != 0;
  shipExist = island_->GetParameter(Key("_shipExist"), int32_t{0}) != 0;
  // The ship looks as the player left it: the size and picture its upgrades gave it.
  size = island_->GetParameter(Key("_size"), 0.0f);
  currentIcon_ = island_->GetParameter(Key("_shipIcon"), std::string{});
  if (currentIcon_.empty()) currentIcon_ = shipIcon;

  startPrice_ = BigDigit(startPriceMantissa, startPriceExponent);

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

BigDigit PierManager::GetUpgradeCost() const {
  if (!shipExist) return startPrice_;
  // At the maximum the last detail's price stands.
  const int next = NextDetail();
  const ShipDetail& d = details[static_cast<size_t>(next == kNoDetail ? kShipDetails - 1 : next)];
  return d.Price(d.currentLvl);
}

BigDigit PierManager::GetReward() const {
  BigDigit reward(static_cast<double>(startReward));
  for (const ShipDetail& d : details) {
    // The step is taken in whole numbers before it becomes a big number.
    reward = reward + BigDigit(static_cast<double>(d.changeReward * static_cast<int64_t>(d.currentLvl)));
  }
  return reward;
}

float PierManager::GetRaidTime() const {
  float t = startRaidTime;
  for (const ShipDetail& d : details) t = t + d.changeRaidTime * static_cast<float>(d.currentLvl);
  return std::max(0.0f, t);
}

void PierManager::Upgrade() {
  if (maxLvl) return;
  const bool paid = black ? ChangeBlackMark(-1) : island_->ChangeMoney(-GetUpgradeCost());
  if (!paid) return;
  if (!shipExist) {
    shipExist = true;
    island_->SetParameter(Key("_shipExist"), int32_t{1});
    EventManager::SendEvent(scene(), "ShipBought", {shipName});
  } else if (const int k = NextDetail(); k != kNoDetail) {
    ShipDetail& d = details[static_cast<size_t>(k)];
    d.currentLvl += 1;
    island_->SetParameter(Key("_" + d.name), d.currentLvl);
    // The ship's level: one more than the details' levels so far.
    int32_t shipLevel = 1;
    for (int j = 0; j <= k; ++j) shipLevel += details[static_cast<size_t>(j)].currentLvl;
    EventManager::SendEvent(scene(), "ShipUpgraded", {shipName, shipLevel});
    if (d.currentLvl == 1) size += d.sizeModifier;
    if (d.shipSprites.size() >= static_cast<size_t>(d.currentLvl)) {
      currentIcon_ = d.shipSprites[static_cast<size_t>(d.currentLvl - 1)];
      if (ship_) ship_->SetShip(size, currentIcon_);
      island_->SetParameter(Key("_shipIcon"), currentIcon_);
    } else if (ship_) {
      ship_->SetSize(size);
    }
  }
  UpdadeShipInfo();
  if (details[2].currentLvl == details[2].maxLvl) {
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
  for (size_t k = 0; k < details.size(); ++k) {
    f.Add("detailCurrentLvl" + std::to_string(k + 1), details[k].currentLvl);
  }
  f.Add("size", size);
  f.Add("shipIcon", currentIcon_);
  f.Add("blackMark", blackMark_);
  f.Add("startPrice", BigField{startPrice_.Mantissa(), startPrice_.Exponent(), startPrice_.ToString()});
  const BigDigit cost = GetUpgradeCost();
  f.Add("upgradeCost", BigField{cost.Mantissa(), cost.Exponent(), cost.ToString()});
}

}  // namespace cove
