// IslandController: the island as a source of money. Pays on a steady rhythm
// once the player's level reaches the island, pays at once on a tap, fills a
// tap counter that starts a coin rush, and flies coins and experience numbers.
#pragma once

#include <cstdint>
#include <functional>

#include "core/big_digit.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/routine.h"

namespace cove {

class GameObject;
class ProgressBar;

class IslandController : public Component {
 public:
  COVE_COMPONENT(IslandController)

  // Scene configuration.
  int32_t minLevel = 0;
  float maxClickCount = 0.0f;
  float clickCountDecrease = 0.0f;
  float autoclickStartDelay = 0.0f;
  float autoclickMinDelay = 0.0f;
  float clickDelay = 0.0f;
  float forcingMoneyDuration = 0.0f;
  float forcingMoneyModifier = 0.5f;
  float modifierMantissa = 0.0f;
  int64_t modifierExponent = 0;
  Ref<GameObject> moneySet;
  Ref<GameObject> clickEffectSet;
  Ref<GameObject> experienceSet;
  Ref<ProgressBar> progressbar;
  Ref<GameObject> fontain;

  // Where the island picture's resting size comes from, when something else
  // (the island's picture controller) owns it; empty means the size taken on
  // the first frame.
  std::function<Vec2()> originalSize;

  // A tap on the island.
  void Click();

  // The island's base payout at the current level.
  BigDigit Reward() const;
  // Reward raised by the coin rush, or by the tap counter's fill.
  BigDigit ForcedReward() const;
  // Seconds the island waits for a tap at the current level before it pays
  // by itself; with clickDelay before it, one cycle of its rhythm.
  float AutoclickDelay() const;
  // The ship tutorial is still running.
  bool ShipTutorial();

  void GenerateMoney(const BigDigit& reward);
  void GenerateBonusMoney(const BigDigit& reward);
  void GenerateBonusExp(const BigDigit& reward);
  void GenerateEffect();
  void ForceClickReward();

  // Run-time state.
  bool active() const { return active_; }
  bool forced() const { return forced_; }
  bool clicked() const { return clicked_; }
  float clickCounter() const { return clickCounter_; }
  float forcingTimer() const { return forcingTimer_; }
  Vec2 original() const { return original_; }

  void Start() override;
  void OnEnable() override;
  void Update() override;
  void Describe(Fields& f) const override;

 private:
  Routine Tapping();
  void Tick();
  void HandleTap();
  void Pulse();
  Vec2 PulseBase() const;

  bool active_ = false;
  bool forced_ = false;
  bool clicked_ = false;
  float clickCounter_ = 0.0f;
  float forcingTimer_ = 0.0f;
  Vec2 original_{};
  float clickTimer_ = 0.0f;
  float progressHideTimer_ = 0.0f;
  float currentDelay_ = 0.0f;
  RoutineHandle tapping_;
};

// The island reward curve: x^2.15 / 1.6 + 1 in single precision, cut to int.
int32_t IslandRewardCurve(int32_t x);

}  // namespace cove
