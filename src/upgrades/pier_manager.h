// PierManager: sells one ship and then upgrades its three details strictly in
// order (hull, sail, guns), and creates and configures the ship object. What
// it sells is saved in the pier's record (model/pier_record.h); the pier
// reads it there each time, so a pier not shown or not started yet answers
// as truly as one on screen.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/big_digit.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/scene.h"
#include "model/ship_detail.h"

namespace cove {

class GameObject;
class IslandController;
class PierRecord;
class Ship;

class PierManager : public Component {
 public:
  COVE_COMPONENT(PierManager)

  // Scene configuration, in declaration order.
  int32_t islandNumber = 1;
  std::string shipIcon;
  int32_t minLvl = 0;
  std::string shipDescription;
  bool black = false;
  Template shipPref;
  float size = 1;  // the ship's scale before any upgrade
  float rise = 0;
  float angle = 0;
  std::string shipName;         // the code name: events, analytics and every save key
  std::string shipDisplayName;  // what the player reads; empty: the code name
  double startPriceMantissa = 0;
  int64_t startPriceExponent = 0;
  float startRaidTime = 0;
  int64_t startReward = 0;
  float speedAngle = 0;
  float speedLinear = 0;
  float speedRaidModifier = 1;
  // Hull, sail and guns; the scene file names them "details".
  ShipDetails details;
  Ref<GameObject> ships;
  Color color = Color::White();
  std::string spriteForMenu;
  Ref<IslandController> islandController;
  // The lifebuoy counter (a LifebuoyReceiver), handed to the ship's click handler.
  Ref<Component> lifebuoys;

  // The pier's saved state; made, with the keys a new save lacks, on first use.
  PierRecord& Record() const;
  bool shipExist() const;
  // At its maximum the pier sells nothing more.
  bool maxLvl() const;
  // The live level of each detail.
  DetailLevels Levels() const;
  // The detail the next upgrade raises (kNoDetail at the maximum).
  int NextDetail() const;
  // 1 + the details' levels, out of 1 + their maxima.
  int32_t ShipLevel() const;
  int32_t MaxShipLevel() const;
  // The ship's scale and picture as its upgrades left them.
  float currentSize() const;
  std::string currentShipIcon() const;

  BigDigit startPrice() const { return BigDigit(startPriceMantissa, startPriceExponent); }
  // Price of the next purchase or upgrade.
  BigDigit GetUpgradeCost() const;
  // Raid reward and raid time at the current levels.
  BigDigit GetReward() const;
  float GetRaidTime() const;
  // The same at any levels of the details: what an upgrade would make of them.
  BigDigit RewardAt(const DetailLevels& levels) const;
  float RaidTimeAt(const DetailLevels& levels) const;
  // The levels after the next upgrade of a bought ship; none before the
  // purchase and at the maximum.
  std::optional<DetailLevels> NextLevels() const;
  // Buys the ship, or raises the first detail below its maximum by one level.
  void Upgrade();
  int32_t GetBlackMark() const;
  bool ChangeBlackMark(int32_t value);
  // Creates and configures the ship object when there is none.
  void CreateShip();
  // Hands the current raid time and reward to the existing ship.
  void UpdadeShipInfo();

  // Run-time state: the created ship object and its Ship (none until bought).
  GameObject* shipObject() const { return shipObject_.get(); }
  Ship* ship() const { return ship_.get(); }

  // The ship's name as the player reads it.
  const std::string& DisplayName() const { return shipDisplayName.empty() ? shipName : shipDisplayName; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void Describe(Fields& f) const override;

 private:
  // The body of Upgrade: false when the payment is refused.
  bool PayAndRecord();
  Ref<GameObject> shipObject_;
  Ref<Ship> ship_;
};

}  // namespace cove
