// Global upgrades: price and value by level, the purchase, the button's tint.
#include "upgrades/global_upgrade_button.h"

#include <charconv>
#include <cmath>

#include "core/event_manager.h"
#include "core/float_text.h"
#include "core/game_sounds.h"
#include "core/island.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/sound.h"
#include "engine/ui.h"

namespace cove {

namespace {

}  // namespace

std::string GlobalUpgradeButton::Key() const { return modifierName + std::to_string(islandNumber); }

void GlobalUpgradeButton::Awake() { island_ = &Island::Instance(scene()); }

void GlobalUpgradeButton::Start() {
  startPrice_ = BigDigit(startPriceMantissa, startPriceExponent);
  const std::string key = Key();
  island_->InitParameter(key, 1.0f);
  island_->InitParameter(key + "_level", int32_t{1});
  SetButtonPrefs();
}

void GlobalUpgradeButton::SetButtonPrefs() {
  const std::string key = Key();
  const int32_t n = island_->GetParameter(key + "_level", int32_t{0});
  const float steps = static_cast<float>(n - 1);
  const float factor = static_cast<float>(std::pow(static_cast<double>(increase), static_cast<double>(steps)));
  price_ = startPrice_ * factor;
  reward_ = startReward + modifier * steps;
  if (reward_ >= maxReward) max_ = true;
  if (!max_) {
    if (stateText) stateText->text = "Upgrade\n";
    if (costText) costText->text = price_.ToString();
    island_->SetParameter(key, reward_);
  } else {
    if (stateText) stateText->text = "Max";
    if (cost) cost->SetActive(false);
  }
  if (descriptionText) descriptionText->text = descriptionName;
  if (rewardText) {
    rewardText->text = modifierName == "GlobalSpins" ? FloatText(reward_) + "/" + FloatText(maxReward)
                                                     : FloatText(reward_);
  }
}

void GlobalUpgradeButton::Update() {
  if (!buttonIcon || buttonColors.size() < 2) return;
  const bool affordable = !max_ && island_->Money() >= price_;
  buttonIcon->color = buttonColors[affordable ? 0 : 1];
}

void GlobalUpgradeButton::Upgrade(GlobalUpgradeButton& button) {
  if (max_) return;
  if (!island_->ChangeMoney(-button.price_)) {
    PlaySound(scene(), GameSounds::kPurchaseRefused);
    return;
  }
  const std::string levelKey = Key() + "_level";
  island_->SetParameter(levelKey, island_->GetParameter(levelKey, int32_t{0}) + 1);
  if (auto* l = dynamic_cast<LifebuoyCapacityListener*>(lifebuoys.get())) l->UpdateInfo();
  SetButtonPrefs();
  EventManager::SendEvent(scene(), "UpgradeBought",
                          {modifierName, island_->GetParameter(levelKey, int32_t{0}), islandNumber});
}

void GlobalUpgradeButton::Describe(Fields& f) const {
  f.Add("startPrice", BigField{startPrice_.Mantissa(), startPrice_.Exponent(), startPrice_.ToString()});
  f.Add("price", BigField{price_.Mantissa(), price_.Exponent(), price_.ToString()});
  f.Add("max", max_);
  f.Add("reward", reward_);
}

}  // namespace cove
