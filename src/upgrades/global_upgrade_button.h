// GlobalUpgradeButton: one island-wide upgrade (earnings, speed, lifebuoy
// capacity) on its own button. Shows its value, price and state, and buys the
// next level when clicked. Level and value live in the upgrade's record
// (model/global_upgrade_record.h), where ships and the lifebuoy counter read
// them; price, value and completion follow from the level at every ask.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/big_digit.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "model/global_upgrade_record.h"

namespace cove {

class GameObject;
class Image;
class Text;

// What a purchase tells the lifebuoy counter: recompute the capacity. The
// counter implements it; the upgrade keeps it as a plain component reference
// so that it needs nothing else of the counter.
class LifebuoyCapacityListener {
 public:
  virtual ~LifebuoyCapacityListener() = default;
  virtual void UpdateInfo() = 0;
};

class GlobalUpgradeButton : public Component {
 public:
  COVE_COMPONENT(GlobalUpgradeButton)

  // Scene configuration.
  int32_t islandNumber = 1;
  std::string modifierName;
  std::string descriptionName;
  double startPriceMantissa = 0;
  int64_t startPriceExponent = 0;
  float modifier = 0;
  float increase = 1;
  float startReward = 1;
  float maxReward = 1;
  Ref<GameObject> cost;
  Ref<Text> descriptionText;
  Ref<Text> rewardText;
  Ref<Text> stateText;
  Ref<Text> costText;
  // What the next level does ("+10% earnings"); empty and hidden when complete.
  Ref<Text> effectText;
  Ref<Image> buttonIcon;
  std::vector<Color> buttonColors;
  // The lifebuoy counter; told after each purchase when it implements
  // LifebuoyCapacityListener.
  Ref<Component> lifebuoys;

  // Buys one level of this upgrade, paying `button`'s price.
  void Upgrade(GlobalUpgradeButton& button);

  // The key of the value, e.g. "GlobalSpeed1"; the level lives under it + "_level".
  const std::string& Key() const;
  // The levels as configured: what a saved level is held to.
  UpgradeSteps Steps() const;
  // The saved level and value; made, with the keys a new save lacks, on first use.
  GlobalUpgradeRecord& Record() const;

  BigDigit startPrice() const { return BigDigit(startPriceMantissa, startPriceExponent); }
  // The price of the next level, and the value at the level bought.
  BigDigit price() const;
  // What the level after `level` costs.
  BigDigit PriceAt(int32_t level) const;
  float reward() const;
  // The value at any level, from the same rule.
  float RewardAt(int32_t level) const;
  // Complete: the value reached the maximum, and nothing more is sold.
  bool max() const;
  bool MaxAt(int32_t level) const;

  void Start() override;
  void Update() override;
  void Describe(Fields& f) const override;

 private:
  void SetButtonPrefs();

  // The key, made once for the name and island it was made of: the record
  // is asked for several times a frame.
  mutable std::string key_;
  mutable std::string keyName_;
  mutable int32_t keyIsland_ = 0;
  // The record the key names, as the scene's book of records gave it for
  // that key and that load of the store (the book keeps its records for
  // the scene's life, and makes them afresh at a new load).
  mutable GlobalUpgradeRecord* record_ = nullptr;
  mutable std::string recordKey_;
  mutable int32_t recordLoads_ = -1;
};

}  // namespace cove
