// GlobalUpgradeButton: one island-wide upgrade (earnings, speed, lifebuoy
// capacity) on its own button. Shows its value, price and state, and buys the
// next level when clicked; the value is saved where ships and the lifebuoy
// counter read it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/big_digit.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace cove {

class GameObject;
class Image;
class Island;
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
  Ref<Image> buttonIcon;
  std::vector<Color> buttonColors;
  // The lifebuoy counter; told after each purchase when it implements
  // LifebuoyCapacityListener.
  Ref<Component> lifebuoys;

  // Buys one level of this upgrade, paying `button`'s price.
  void Upgrade(GlobalUpgradeButton& button);

  // Run-time state.
  const BigDigit& startPrice() const { return startPrice_; }
  const BigDigit& price() const { return price_; }
  bool max() const { return max_; }
  float reward() const { return reward_; }
  // The key of the value, e.g. "GlobalSpeed1"; the level lives under it + "_level".
  std::string Key() const;

  void Awake() override;
  void Start() override;
  void Update() override;
  void Describe(Fields& f) const override;

 private:
  void SetButtonPrefs();

  BigDigit startPrice_;
  BigDigit price_;
  bool max_ = false;
  float reward_ = 0;
  Island* island_ = nullptr;
};

}  // namespace cove
