// PierManager: sells one ship and then upgrades its three details strictly in
// order (hull, sail, guns). Owns the ship's saved state under keys formed from
// the ship's name, and creates and configures the ship object.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/big_digit.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/scene.h"

namespace cove {

class GameObject;
class Island;
class IslandController;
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
  float size = 1;  // at run time the ship's current scale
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

  std::string detailName1;
  int32_t detailMaxLvl1 = 0;
  int32_t detailCurrentLvl1 = 0;  // at run time the live level
  int64_t detailChangeReward1 = 0;
  float detailChangeRaidTime1 = 0;
  float detailSizeModifier1 = 0;
  double detailStartCostMantissa1 = 0;
  int64_t detailStartCostExponent1 = 0;
  double detailCostIncreaseMantissa1 = 0;
  int64_t detailCostIncreaseExponent1 = 0;
  std::string detailMiniature1;
  std::vector<std::string> detailShipSprites1;

  std::string detailName2;
  int32_t detailMaxLvl2 = 0;
  int32_t detailCurrentLvl2 = 0;
  int64_t detailChangeReward2 = 0;
  float detailChangeRaidTime2 = 0;
  float detailSizeModifier2 = 0;
  double detailStartCostMantissa2 = 0;
  int64_t detailStartCostExponent2 = 0;
  double detailCostIncreaseMantissa2 = 0;
  int64_t detailCostIncreaseExponent2 = 0;
  std::string detailMiniature2;
  std::vector<std::string> detailShipSprites2;

  std::string detailName3;
  int32_t detailMaxLvl3 = 0;
  int32_t detailCurrentLvl3 = 0;
  int64_t detailChangeReward3 = 0;
  float detailChangeRaidTime3 = 0;
  float detailSizeModifier3 = 0;
  double detailStartCostMantissa3 = 0;
  int64_t detailStartCostExponent3 = 0;
  double detailCostIncreaseMantissa3 = 0;
  int64_t detailCostIncreaseExponent3 = 0;
  std::string detailMiniature3;
  std::vector<std::string> detailShipSprites3;

  bool shipExist = false;  // loaded at start
  bool maxLvl = false;     // loaded at start
  Ref<GameObject> ships;
  Color color = Color::White();
  std::string spriteForMenu;
  Ref<IslandController> islandController;
  // The lifebuoy counter (a LifebuoyReceiver), handed to the ship's click handler.
  Ref<Component> lifebuoys;

  // The purchase price (valid after the first frame).
  const BigDigit& startPrice() const { return startPrice_; }
  // Price of the next purchase or upgrade.
  BigDigit GetUpgradeCost() const;
  // Raid reward and raid time at the current levels.
  BigDigit GetReward() const;
  float GetRaidTime() const;
  // Buys the ship, or raises the first detail below its maximum by one level.
  void Upgrade();
  int32_t GetBlackMark() const { return blackMark_; }
  bool ChangeBlackMark(int32_t value);
  // Creates and configures the ship object when there is none.
  void CreateShip();
  // Hands the current raid time and reward to the existing ship.
  void UpdadeShipInfo();

  // Run-time state: the created ship object and its Ship (none until bought).
  GameObject* shipObject() const { return shipObject_.get(); }
  Ship* ship() const { return ship_.get(); }
  // The picture the ship shows now (the saved one, else `shipIcon`).
  const std::string& currentShipIcon() const { return currentIcon_; }
  const BigDigit& detailStartCost(int k) const;
  const BigDigit& detailCostIncrease(int k) const;

  void Awake() override;
  // The ship's name as the player reads it.
  const std::string& DisplayName() const { return shipDisplayName.empty() ? shipName : shipDisplayName; }

  void Start() override;
  void Update() override;
  void Describe(Fields& f) const override;

 private:
  struct Detail {
    const std::string& name;
    int32_t maxLvl;
    int32_t& currentLvl;
    float sizeModifier;
    const std::vector<std::string>& shipSprites;
  };
  Detail DetailAt(int k);
  std::string Key(const std::string& suffix) const { return shipName + suffix; }
  BigDigit DetailPrice(int k) const;
  int32_t CurrentLvl(int k) const;

  Island* island_ = nullptr;
  Ref<GameObject> shipObject_;
  Ref<Ship> ship_;
  int32_t blackMark_ = 0;
  BigDigit startPrice_;
  BigDigit detailStartCost_[3];
  BigDigit detailCostIncrease_[3];
  std::string currentIcon_;
};

}  // namespace cove
