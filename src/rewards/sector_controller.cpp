// A wheel sector: its reward under the upgrade steps, its payment and its title.
#include "rewards/sector_controller.h"

#include <string>

#include "core/island.h"
#include "core/number_text.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "rewards/bonus_generator.h"
#include "upgrades/pier_manager.h"

namespace cove {

namespace {

const char* RewardTypeName(RouletteRotation::RewardType t) {
  switch (t) {
    case RouletteRotation::RewardType::Money: return "Money";
    case RouletteRotation::RewardType::Bonus: return "Bonus";
    case RouletteRotation::RewardType::BlackMark: return "BlackMark";
  }
  return "?";
}

}  // namespace

// Taken once: the upgrade steps scale only the money, so this count stays as the scene set it.
void SectorController::Awake() { reward_ = startReward; }

// mod_ outlives a disable, so a money sector shown again keeps its last step; before any step it
// is 1 and the title shows the base amount.
void SectorController::OnEnable() {
  Rebuild();
  RefreshTitle();
}

// Starts from the scene's base each time instead of scaling the last result, so calling it again
// never compounds the factor.
void SectorController::Rebuild() {
  startMoneyReward_ = BigDigit(startRewardMantissa, startRewardExponent);
  moneyReward_ = startMoneyReward_ * mod_;
}

void SectorController::UpdateReward(const std::vector<float>& modifiers) {
  if (type == RewardType::Money) {
    // The product replaces the old factor: steps of 2 and 1.5 give 3, so a base of 100 pays 300,
    // and an empty list brings back the base.
    float m = 1;
    for (float f : modifiers) m *= f;
    mod_ = m;
    Rebuild();
  }
  RefreshTitle();
}

void SectorController::RefreshTitle() {
  if (!title) return;
  // A black mark sector also takes the "X" form, with reward_ as its number.
  title->text = type == RewardType::Money ? moneyReward_.ToString() : "X" + NumberText(reward_);
}

bool SectorController::Reward() {
  switch (type) {
    case RewardType::Money:
      return Island::Instance(scene()).ChangeMoney(moneyReward_);
    case RewardType::Bonus:
      // Without a generator the sector reports nothing paid; with one, it pays the same count the
      // title shows.
      if (!bg) return false;
      bg->Bonus(bonusId, reward_);
      return true;
    case RewardType::BlackMark:
      // One mark whatever the title shows; a complete pier refuses it.
      return blackShip && blackShip->ChangeBlackMark(1);
  }
  return false;
}

// Expects the result of Reward() as `paid`, though only the black mark's line depends on it.
std::string SectorController::PrizeText(bool paid) const {
  switch (type) {
    case RewardType::Money:
      return "You won " + moneyReward_.ToString() + " coins!";
    case RewardType::Bonus:
      return reward_ == 1 ? std::string("You won a bonus on the sea!")
                          : "You won " + NumberText(reward_) + " bonuses on the sea!";
    case RewardType::BlackMark:
      // The only prize that can be refused: say so rather than claim a win.
      return paid ? "You won a black mark!" : "Your black ship is complete";
  }
  return {};
}

void SectorController::Describe(Fields& f) const {
  f.Add("type", RewardTypeName(type));
  f.Add("reward", reward_);
  f.Add("mod", mod_);
  f.Add("startMoneyReward",
        BigField{startMoneyReward_.Mantissa(), startMoneyReward_.Exponent(), startMoneyReward_.ToString()});
  f.Add("moneyReward", BigField{moneyReward_.Mantissa(), moneyReward_.Exponent(), moneyReward_.ToString()});
  f.Add("title", title ? title->text : std::string());
}

}  // namespace cove
