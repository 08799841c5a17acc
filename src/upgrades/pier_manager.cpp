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
#include "model/pier_record.h"

namespace cove {

PierRecord& PierManager::Record() const {
  return PierRecord::Of(scene(), shipName, details, size, shipIcon, black);
}

bool PierManager::shipExist() const { return Record().shipExist(); }

bool PierManager::maxLvl() const { return Record().maxLvl(); }

DetailLevels PierManager::Levels() const { return Record().levels(); }

int PierManager::NextDetail() const { return cove::NextDetail(details, Levels()); }

int32_t PierManager::ShipLevel() const {
  int32_t n = 1;
  for (int32_t level : Levels()) n += level;
  return n;
}

int32_t PierManager::MaxShipLevel() const {
  int32_t n = 1;
  for (const ShipDetail& d : details) n += d.maxLvl;
  return n;
}

float PierManager::currentSize() const { return Record().size(); }

std::string PierManager::currentShipIcon() const { return Record().shipIcon(); }

int32_t PierManager::GetBlackMark() const { return Record().blackMark(); }

void PierManager::Awake() {
  if (spriteForMenu.empty()) spriteForMenu = shipIcon;
}

void PierManager::Start() {
  if (!shipExist()) return;
  if (!shipObject_) {
    CreateShip();
  } else {
    UpdadeShipInfo();
  }
}

void PierManager::Update() {
  // Bought but not built yet: this is how a purchase makes the ship appear.
  if (!shipObject_ && shipExist()) CreateShip();
}

BigDigit PierManager::GetUpgradeCost() const {
  const PierRecord& record = Record();
  if (!record.shipExist()) return startPrice();
  // At the maximum the last detail's price stands.
  const int next = cove::NextDetail(details, record.levels());
  const int k = next == kNoDetail ? kShipDetails - 1 : next;
  return details[static_cast<size_t>(k)].Price(record.level(k));
}

BigDigit PierManager::GetReward() const { return RewardAt(Levels()); }

float PierManager::GetRaidTime() const { return RaidTimeAt(Levels()); }

BigDigit PierManager::RewardAt(const DetailLevels& levels) const {
  BigDigit reward(static_cast<double>(startReward));
  for (size_t k = 0; k < details.size(); ++k) {
    // The step is taken in whole numbers before it becomes a big number.
    reward = reward + BigDigit(static_cast<double>(details[k].changeReward * static_cast<int64_t>(levels[k])));
  }
  return reward;
}

float PierManager::RaidTimeAt(const DetailLevels& levels) const {
  float t = startRaidTime;
  for (size_t k = 0; k < details.size(); ++k) t = t + details[k].changeRaidTime * static_cast<float>(levels[k]);
  return std::max(0.0f, t);
}

std::optional<DetailLevels> PierManager::NextLevels() const {
  if (!shipExist() || maxLvl()) return std::nullopt;
  DetailLevels levels = Levels();
  const int k = cove::NextDetail(details, levels);
  if (k == kNoDetail) return std::nullopt;
  ++levels[static_cast<size_t>(k)];
  return levels;
}

void PierManager::Upgrade() {
  if (Record().maxLvl()) return;
  bool paid = false;
  // Paid and recorded together: a kill between the two would keep the
  // price and lose the ship, and a listener would see the price paid and
  // no ship yet.
  Island::Instance(scene()).Command([&] { paid = PayAndRecord(); });
  if (!paid) PlaySound(scene(), GameSounds::kPurchaseRefused);
}

bool PierManager::PayAndRecord() {
  PierRecord& record = Record();
  const bool paid = black ? ChangeBlackMark(-1) : Island::Instance(scene()).ChangeMoney(-GetUpgradeCost());
  if (!paid) return false;
  float shipSize = record.size();
  if (!record.shipExist()) {
    record.SetShipExist();
    EventManager::SendEvent(scene(), EventNames::kShipBought, {shipName});
  } else if (const int k = NextDetail(); k != kNoDetail) {
    const ShipDetail& d = details[static_cast<size_t>(k)];
    const int32_t level = record.level(k) + 1;
    record.SetLevel(k, level);
    // The ship's level: one more than the details' levels so far.
    int32_t shipLevel = 1;
    for (int j = 0; j <= k; ++j) shipLevel += record.level(j);
    EventManager::SendEvent(scene(), EventNames::kShipUpgraded, {shipName, shipLevel});
    if (level == 1) shipSize += d.sizeModifier;
    if (d.shipSprites.size() >= static_cast<size_t>(level)) {
      const std::string& picture = d.shipSprites[static_cast<size_t>(level - 1)];
      record.SetShipIcon(picture);
      if (ship_) ship_->SetShip(shipSize, picture);
    } else if (ship_) {
      ship_->SetSize(shipSize);
    }
  }
  UpdadeShipInfo();
  if (record.level(kShipDetails - 1) == details[kShipDetails - 1].maxLvl) record.SetMaxLvl();
  record.SetSize(shipSize);
  return true;
}

bool PierManager::ChangeBlackMark(int32_t value) {
  PierRecord& record = Record();
  const int32_t marks = record.blackMark();
  if (record.maxLvl() || marks + value < 0) return false;
  record.SetBlackMark(marks + value);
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
    // The ship looks as the player left it: the size and picture its upgrades gave it.
    ship_->CreateShip(rise, angle, currentSize(), currentShipIcon(), speedAngle, speedLinear, speedRaidModifier,
                      GetRaidTime(), GetReward(), islandNumber, shipName, islandController);
  }
  if (click) click->color = color;
}

void PierManager::UpdadeShipInfo() {
  if (ship_) ship_->SetRaid(GetRaidTime(), GetReward());
}

void PierManager::Describe(Fields& f) const {
  const PierRecord& record = Record();
  f.Add("shipName", shipName);
  f.Add("shipDisplayName", DisplayName());
  f.Add("shipExist", record.shipExist());
  f.Add("maxLvl", record.maxLvl());
  for (int k = 0; k < kShipDetails; ++k) f.Add("detailCurrentLvl" + std::to_string(k + 1), record.level(k));
  f.Add("size", record.size());
  f.Add("shipIcon", record.shipIcon());
  f.Add("blackMark", record.blackMark());
  const BigDigit price = startPrice();
  f.Add("startPrice", BigField{price.Mantissa(), price.Exponent(), price.ToString()});
  const BigDigit cost = GetUpgradeCost();
  f.Add("upgradeCost", BigField{cost.Mantissa(), cost.Exponent(), cost.ToString()});
}

}  // namespace cove
