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
#include "model/ship_detail.h"

namespace cove {

class GameObject;
class Island;
class IslandController;
class LifebuoyManager;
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

  // Hull, sail and guns; the scene file names them "details".
  ShipDetails details;

  bool shipExist = false;  // loaded at start
  bool maxLvl = false;     // loaded at start
  Ref<GameObject> ships;
  Color color = Color::White();
  std::string spriteForMenu;
  Ref<IslandController> islandController;
  // The lifebuoy counter, handed to the ship's click handler.
  Ref<LifebuoyManager> lifebuoys;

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
  // The detail the next upgrade raises (kNoDetail at the maximum).
  int NextDetail() const;
  // 1 + the details' levels, out of 1 + their maxima.
  int32_t ShipLevel() const;
  int32_t MaxShipLevel() const;

  void Awake() override;
  // The ship's name as the player reads it.
  const std::string& DisplayName() const { return shipDisplayName.empty() ? shipName : shipDisplayName; }

  void Start() override;
  void Update() override;
  void Describe(Fields& f) const override;

 private:
  std::string Key(const std::string& suffix) const { return shipName + suffix; }
  DetailLevels Levels() const;

  Island* island_ = nullptr;
  Ref<GameObject> shipObject_;
  Ref<Ship> ship_;
  int32_t blackMark_ = 0;
  BigDigit startPrice_;
  std::string currentIcon_;
};

}  // namespace cove
