// Island tapping: the payout rhythm, the tap counter and the coin rush, and
// the island's flying coins and experience numbers.
#include "fleet/island_controller.h"

#include <algorithm>
#include <cmath>

#include "core/event_manager.h"
#include "core/game_sounds.h"
#include "core/island.h"
#include "core/renown.h"
#include "core/island_levels.h"
#include "engine/effects.h"
#include "engine/game_object.h"
#include "engine/haptics.h"
#include "engine/scene.h"
#include "engine/sound.h"
#include "engine/tween.h"
#include "fleet/island_flying_coin.h"
#include "fleet/island_flying_experience.h"
#include "model/tutorial_flags.h"
#include "ui/progress_bar.h"

namespace cove {

namespace {

// a / b, or 0 for a scene that leaves the divisor at zero: a bar fill or a
// payout raise of NaN would spread into the player's money.
float Ratio(float a, float b) { return b > 0.0f ? a / b : 0.0f; }

}  // namespace

int32_t IslandRewardCurve(int32_t x) {
  // Below 0 the power has no real value; levels start at 1 anyway.
  const float v = std::pow(static_cast<float>(std::max(x, 0)), 2.15f) / 1.6f + 1.0f;
  // Past the int range the curve holds at the top instead of wrapping.
  constexpr float kTop = 2147483520.0f;  // the largest float below 2^31
  return static_cast<int32_t>(std::min(v, kTop));
}

BigDigit IslandController::Reward() const {
  const BigDigit base(static_cast<double>(modifierMantissa), modifierExponent);
  const int32_t level = Island::Instance(scene()).Level();
  // Each block of levels starts the curve again, 5000 times higher.
  const int32_t block = IslandLevels::RewardBlock(level);
  BigDigit reward = base * IslandRewardCurve(level - IslandLevels::RewardBlockBase(block));
  for (int32_t b = 0; b < block; ++b) reward = reward * 5000;
  // Earlier voyages' renown raises every payout measured by this one.
  return reward * Renown::Of(Island::Instance(scene()));
}

BigDigit IslandController::ForcedReward() const {
  if (forced_) return Reward() * (1.0f + forcingMoneyModifier);
  return Reward() * (1.0f + Ratio(clickCounter_, maxClickCount) * forcingMoneyModifier);
}

bool IslandController::ShipTutorial() { return TutorialFlags::Of(scene()).ShipTutorial(); }

void IslandController::Click() {
  if (auto* h = scene().haptics()) h->Play("light");
  PlaySound(scene(), GameSounds::kIslandTap);
  clicked_ = true;
}

void IslandController::GenerateMoney(const BigDigit& reward) {
  GenerateBonusMoney(reward);
  Island::Instance(scene()).ChangeMoney(reward);
}

void IslandController::GenerateBonusMoney(const BigDigit& reward) {
  if (GameObject* coin = CycleFirstChild(moneySet.get())) {
    if (auto* c = coin->GetComponent<IslandFlyingCoin>()) c->Fly(reward);
  }
}

void IslandController::GenerateBonusExp(const BigDigit& reward) {
  if (GameObject* number = CycleFirstChild(experienceSet.get())) {
    if (auto* e = number->GetComponent<IslandFlyingExperience>()) e->Fly(reward);
  }
  Island::Instance(scene()).ExpUp(reward);
}

void IslandController::GenerateEffect() {
  // Hiding and showing the effect restarts it.
  if (GameObject* effect = CycleFirstChild(clickEffectSet.get())) {
    effect->SetActive(false);
    effect->SetActive(true);
  }
}

void IslandController::ForceClickReward() {
  forced_ = true;
  if (progressbar) progressbar->SetForce(true);
  forcingTimer_ = forcingMoneyDuration;
  if (fontain) fontain->SetActive(true);
  const BigDigit r = Reward() * 20;
  GenerateBonusMoney(r);
  Island::Instance(scene()).ChangeMoney(r);
  EventManager::SendEvent(scene(), EventNames::kCoinRush, {int32_t{minLevel}});
}

void IslandController::Start() {
  original_ = transform().sizeDelta();
  tapping_ = StartRoutine(Tapping());
}

void IslandController::OnEnable() {
  // Hiding the island ends its routine; showing it again resumes the rhythm
  // rather than leaving the island silent for the rest of the run.
  if (started() && !tapping_.IsRunning()) tapping_ = StartRoutine(Tapping());
}

void IslandController::Update() {
  if (!active_ && Island::Instance(scene()).Level() >= minLevel) active_ = true;
}

float IslandController::AutoclickDelay() const {
  const int32_t level = Island::Instance(scene()).Level();
  return Lerp(autoclickStartDelay, autoclickMinDelay, Clamp01(static_cast<float>(level - 1) / 10.0f));
}

Routine IslandController::Tapping() {
  for (;;) {
    bool waited = false;
    while (!active_) {
      co_await NextFrame();
      waited = true;
    }

    clickTimer_ = 0.0f;
    while (clickTimer_ < clickDelay) {
      Tick();
      co_await NextFrame();
      waited = true;
    }

    clickTimer_ = 0.0f;
    currentDelay_ = AutoclickDelay();
    while (clickTimer_ < currentDelay_) {
      if (clicked_) {
        HandleTap();
        break;
      }
      Tick();
      co_await NextFrame();
      waited = true;
    }
    if (!clicked_) GenerateMoney(ShipTutorial() ? Reward() : ForcedReward());
    clicked_ = false;

    // With no delays configured a cycle would never wait and the frame
    // would never end; one payout per frame at most.
    if (!waited) co_await NextFrame();
  }
}

void IslandController::HandleTap() {
  Pulse();
  GenerateEffect();
  if (ShipTutorial()) {
    GenerateMoney(Reward());
    return;
  }
  GenerateMoney(ForcedReward());
  progressHideTimer_ = 3.0f;
  if (!forced_) {
    clickCounter_ += 1.0f;
    if (clickCounter_ >= maxClickCount) ForceClickReward();
  }
}

void IslandController::Tick() {
  const float dt = scene().deltaTime();
  clickTimer_ += dt;
  ProgressBar* bar = progressbar.get();
  if (forced_) {
    if (bar && !bar->Visible()) bar->SetVisible(true);
    forcingTimer_ = std::max(forcingTimer_ - dt, 0.0f);
    if (forcingTimer_ == 0.0f) {
      forced_ = false;
      PlaySound(scene(), GameSounds::kCoinRushEnd);
      if (fontain) fontain->SetActive(false);
      if (bar) bar->SetForce(false);
      clickCounter_ = 0.0f;
    }
    if (bar) {
      bar->SetProgress(Ratio(forcingTimer_, forcingMoneyDuration));
      bar->SetTimer(static_cast<int32_t>(std::ceil(forcingTimer_)));
    }
    return;
  }

  progressHideTimer_ = std::max(progressHideTimer_ - dt, 0.0f);
  // The counter holds for a second after the last tap, then drains.
  if (progressHideTimer_ < 2.0f) {
    clickCounter_ = std::max(clickCounter_ - dt * clickCountDecrease, 0.0f);
  }
  if (bar) {
    if (!bar->Visible() && clickCounter_ > 2.0f && progressHideTimer_ > 0.0f) {
      bar->SetVisible(true);
    } else if (bar->Visible() && (clickCounter_ == 0.0f || progressHideTimer_ == 0.0f)) {
      bar->SetVisible(false);
    }
    bar->SetProgress(Ratio(clickCounter_, maxClickCount));
    // What a coin rush would pay right now.
    bar->SetLabel((Reward() * 20).ToString());
  }
}

Vec2 IslandController::PulseBase() const { return originalSize ? originalSize() : original_; }

void IslandController::Pulse() {
  GameObject& island = gameObject();
  const Vec2 base = PulseBase();
  Tweens& tweens = scene().tweens();
  tweens.SizeDelta(island, base * 1.025f, 0.09f);
  tweens.DelayedCall(0.11f, [&tweens, &island, base] { tweens.SizeDelta(island, base, 0.09f); },
                     &island);
}

void IslandController::Describe(Fields& f) const {
  f.Add("minLevel", minLevel);
  f.Add("active", active_);
  f.Add("forced", forced_);
  f.Add("clicked", clicked_);
  f.Add("clickCounter", clickCounter_);
  f.Add("forcingTimer", forcingTimer_);
  f.Add("currentDelay", currentDelay_);
  const BigDigit r = Reward();
  f.Add("Reward", BigField{r.Mantissa(), r.Exponent(), r.ToString()});
}

}  // namespace cove
