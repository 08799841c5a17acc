// SectorController: one sector of the lucky wheel. It knows what it pays
// (money scaled by the wheel's upgrade steps, bonuses on a sea area, or a
// black mark for the black ship's pier), pays it, and shows it in its title.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/big_digit.h"
#include "engine/component.h"
#include "engine/ref.h"
#include "rewards/roulette_rotation.h"

namespace cove {

class BonusGenerator;
class PierManager;
class Text;

class SectorController : public Component {
 public:
  COVE_COMPONENT(SectorController)
  using RewardType = RouletteRotation::RewardType;

  // Scene configuration.
  RewardType type = RewardType::Money;
  int32_t startReward = 0;  // bonuses paid by a bonus sector; the number shown
  int32_t bonusId = 0;      // the bonus kind (table index of `bg`)
  Ref<BonusGenerator> bg;
  Ref<PierManager> blackShip;
  Ref<Text> title;
  float startRewardMantissa = 0;
  int32_t startRewardExponent = 0;

  // The factors of the steps reached: a money sector pays its base times
  // their product.
  void UpdateReward(const std::vector<float>& modifiers);
  // Pays the sector once; false when nothing could be paid (a complete
  // black ship refuses its mark).
  bool Reward();
  // The line the wheel shows after paying this sector.
  std::string PrizeText(bool paid) const;

  // Run-time state.
  int32_t reward() const { return reward_; }
  float mod() const { return mod_; }
  const BigDigit& startMoneyReward() const { return startMoneyReward_; }
  const BigDigit& moneyReward() const { return moneyReward_; }

  void Awake() override;
  void OnEnable() override;
  void Describe(Fields& f) const override;

 private:
  void Rebuild();
  void RefreshTitle();

  int32_t reward_ = 0;
  float mod_ = 1;
  BigDigit startMoneyReward_;
  BigDigit moneyReward_;
};

}  // namespace cove
