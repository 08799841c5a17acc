// Global upgrades: price and value by level, the purchase, the button's tint.
#include "upgrades/global_upgrade_button.h"

#include <algorithm>
#include <cmath>

#include "core/event_manager.h"
#include "core/game_sounds.h"
#include "core/island.h"
#include "core/number_text.h"
#include "core/save_keys.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/sound.h"
#include "engine/ui.h"
#include "model/global_upgrade_record.h"
#include "ui/feedback_effect.h"
#include "upgrades/upgrade_effect_text.h"

namespace cove {

const std::string& GlobalUpgradeButton::Key() const {
  // The key is rebuilt in place when the name or island differs from those it was made of, so a
  // reference returned earlier then reads the new key.
  if (key_.empty() || keyName_ != modifierName || keyIsland_ != islandNumber) {
    key_ = SaveKeys::GlobalUpgrade(modifierName, islandNumber);
    keyName_ = modifierName;
    keyIsland_ = islandNumber;
  }
  return key_;
}

UpgradeSteps GlobalUpgradeButton::Steps() const { return {startReward, modifier, maxReward}; }

GlobalUpgradeRecord& GlobalUpgradeButton::Record() const {
  const int32_t loads = Island::Instance(scene()).loads();
  const std::string& key = Key();
  // `recordKey_` is a separate copy because `key` refers to `key_` itself, which Key() may just
  // have rewritten; without the copy a renamed upgrade would keep its old record.
  if (!record_ || recordLoads_ != loads || recordKey_ != key) {
    record_ = &GlobalUpgradeRecord::Of(scene(), key, Steps());
    recordKey_ = key;
    recordLoads_ = loads;
  }
  return *record_;
}

BigDigit GlobalUpgradeButton::price() const { return PriceAt(Record().level()); }

BigDigit GlobalUpgradeButton::PriceAt(int32_t level) const {
  // The factor is raised in single precision, as the prices were tuned.
  const float steps = static_cast<float>(level - 1);
  // Level 1 gives the exponent 0 and so the start price itself. With a start price of 100 and an
  // increase of 1.5, level 3 costs 100 * 1.5^2 = 225.
  const float factor = static_cast<float>(std::pow(static_cast<double>(increase), static_cast<double>(steps)));
  return startPrice() * factor;
}

float GlobalUpgradeButton::reward() const { return RewardAt(Record().level()); }

float GlobalUpgradeButton::RewardAt(int32_t level) const { return Steps().ValueAt(level); }

bool GlobalUpgradeButton::max() const { return MaxAt(Record().level()); }

// Compared with >= so that a value stepping past the maximum, not just one landing on it,
// completes the upgrade.
bool GlobalUpgradeButton::MaxAt(int32_t level) const { return RewardAt(level) >= maxReward; }

void GlobalUpgradeButton::Start() { SetButtonPrefs(); }

// Besides writing the labels, this stores the value for the current level in the record, so it has
// to run after each change of level, as Start and Upgrade make it do.
void GlobalUpgradeButton::SetButtonPrefs() {
  const float value = reward();
  if (!max()) {
    if (stateText) stateText->text = "Upgrade\n";
    if (costText) costText->text = price().ToString();
    if (effectText) {
      const int32_t level = Record().level();
      // The text gets the gain of one step, not the total: values of 1.2 now and 1.3 next pass on
      // about 0.1.
      effectText->text =
          UpgradeEffectText::ForGlobal(modifierName, descriptionName, RewardAt(level + 1) - RewardAt(level));
      effectText->gameObject().SetActive(true);
    }
    Record().SetValue(value);
  } else {
    // The level that completes the upgrade was paid for: its value reaches
    // the ships too (never past the maximum), where it used to stay at the
    // level below.
    Record().SetValue(std::min(value, maxReward));
    if (stateText) stateText->text = "Max";
    if (cost) cost->SetActive(false);
    // Nothing more to sell: "Max" says it all.
    if (effectText) {
      effectText->text.clear();
      effectText->gameObject().SetActive(false);
    }
  }
  if (descriptionText) descriptionText->text = descriptionName;
  if (rewardText) {
    // Spins are shown against their limit, as "3/10"; other upgrades show the value alone.
    rewardText->text = modifierName == "GlobalSpins" ? NumberText(value) + "/" + NumberText(maxReward)
                                                     : NumberText(value);
  }
}

void GlobalUpgradeButton::Update() {
  // Both colours are indexed below, so a shorter list leaves the icon as it is.
  if (!buttonIcon || buttonColors.size() < 2) return;
  // Every frame: the level is read once.
  const int32_t level = Record().level();
  // A complete upgrade takes the second colour however much money there is, and its price is not
  // worked out.
  const bool affordable = !MaxAt(level) && Island::Instance(scene()).Money() >= PriceAt(level);
  buttonIcon->color = buttonColors[affordable ? 0 : 1];
}

void GlobalUpgradeButton::Upgrade(GlobalUpgradeButton& button) {
  if (max()) return;
  Island& island = Island::Instance(scene());
  GlobalUpgradeRecord& record = Record();
  bool paid = false;
  // The price, the level and the value the ships read land together.
  island.Command([&] {
    // A refused payment leaves before the level moves. The price is taken first, since after
    // SetLevel the same call would give the price of the following level.
    if (!(paid = island.ChangeMoney(-button.price()))) return;
    record.SetLevel(record.level() + 1);
    if (auto* l = dynamic_cast<LifebuoyCapacityListener*>(lifebuoys.get())) l->UpdateInfo();
    SetButtonPrefs();
  });
  // `paid` is set inside the command through a reference, so this relies on Command having run the
  // lambda before it returns.
  if (!paid) {
    PlaySound(scene(), GameSounds::kPurchaseRefused);
    if (FeedbackEffect* e = FeedbackEffect::Of(this)) e->Shake();
    if (FeedbackEffect* e = FeedbackEffect::Of(costText.get())) e->Flash();
    return;
  }
  if (FeedbackEffect* e = FeedbackEffect::Of(this)) e->Pop();
  if (FeedbackEffect* e = FeedbackEffect::Of(rewardText.get())) e->Pop();
  // The event carries the level just reached, as the record was already raised inside the command.
  EventManager::SendEvent(scene(), EventNames::kUpgradeBought, {modifierName, record.level(), islandNumber});
}

void GlobalUpgradeButton::Describe(Fields& f) const {
  const BigDigit start = startPrice(), next = price();
  f.Add("startPrice", BigField{start.Mantissa(), start.Exponent(), start.ToString()});
  f.Add("price", BigField{next.Mantissa(), next.Exponent(), next.ToString()});
  f.Add("max", max());
  f.Add("reward", reward());
}

}  // namespace cove
