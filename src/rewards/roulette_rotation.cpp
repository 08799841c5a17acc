// The lucky wheel: paying for a spin, choosing the section, the eased turn
// with its speed-up, the upgrade steps and the payment with its flourishes.
#include "rewards/roulette_rotation.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "core/game_sounds.h"
#include "core/island.h"
#include "engine/game_object.h"
#include "engine/haptics.h"
#include "engine/random.h"
#include "engine/rect_transform.h"
#include "engine/sound.h"
#include "engine/ui.h"
#include "rewards/flying_wheel_reward.h"
#include "rewards/lifebuoy_manager.h"
#include "model/wheel_record.h"
#include "rewards/sector_controller.h"
#include "rewards/wheel_win_banner.h"

namespace cove {

namespace {

bool Contains(const std::vector<int32_t>& v, int32_t x) {
  return std::find(v.begin(), v.end(), x) != v.end();
}

}  // namespace

int32_t RouletteRotation::num() const { return WheelRecord::Of(scene(), rouletteName).num(); }

float RouletteRotation::anglePerItem() const {
  return sectors.empty() ? 0.0f : 360.0f / static_cast<float>(sectors.size());
}

void RouletteRotation::OnEnable() {
  ApplyStep(Island::Instance(scene()).Level());
  EventManager::Subscribe(scene(), EventNames::kAddLifebuoy, this, &RouletteRotation::UpdateSpinButton);
  EventManager::Subscribe(scene(), EventNames::kLevelUp, this, &RouletteRotation::UpdateSpinButton);
  // Hiding the wheel ends its routines; a spin it cut is paid for already,
  // so it goes on from where it stood.
  if (isRolling_ && !rolling_.IsRunning()) rolling_ = StartRoutine(Rolling());
}

void RouletteRotation::OnDisable() {
  EventManager::Unsubscribe(scene(), EventNames::kAddLifebuoy, this, &RouletteRotation::UpdateSpinButton);
  EventManager::Unsubscribe(scene(), EventNames::kLevelUp, this, &RouletteRotation::UpdateSpinButton);
}

void RouletteRotation::Start() {
  // A wheel whose scripted spins have not begun starts with a full counter.
  if (num() == 0 && lm) lm->MaximizeLifebuoys();
  UpdateSpinButton();
}

std::vector<float> RouletteRotation::FactorsUpTo(int32_t level) const {
  return cove::FactorsUpTo(levels, modifiers, level);
}

void RouletteRotation::ApplyStep(int32_t level) {
  const int32_t reached = ReachedStep(levels, level);
  if (reached == 0) return;
  const std::vector<float> factors = FactorsUpTo(reached);
  for (auto& s : sectors) {
    if (s) s->UpdateReward(factors);
  }
}

void RouletteRotation::UpdateInfo() {
  const int32_t level = Island::Instance(scene()).Level();
  if (!Contains(levels, level)) return;
  const std::vector<float> factors = FactorsUpTo(level);
  for (auto& s : sectors) {
    if (s) s->UpdateReward(factors);
  }
  EventManager::SendEvent(scene(), EventNames::kUpgradeWheel, {factors.empty() ? 1.0f : factors.back(), wb});
}

void RouletteRotation::OpenWheel() {
  if (!Contains(levels, Island::Instance(scene()).Level())) return;
  if (auto* opener = dynamic_cast<WheelPanelOpener*>(wb.get())) opener->WheelSwitchOn();
}

void RouletteRotation::UpdateSpinButton() {
  if (!spinButton) return;
  spinButton->interactable = lm && lm->GetLifebuoy() >= 1 && (!isRolling_ || !speedUp_);
}

void RouletteRotation::UpdateSpinButton(const EventArgs&) { UpdateSpinButton(); }

float RouletteRotation::TargetAngle(float fullTurns) const {
  const float perItem = anglePerItem();
  return 360.0f * fullTurns + perItem * static_cast<float>(section_ + 6) + perItem * 0.5f;
}

void RouletteRotation::Roll() {
  if (!isRolling_) {
    if (!lm || !lm->SubtractLifebuoy()) return;
    Spin();
  } else if (!speedUp_) {
    // One full turn less than a normal spin, in a tenth of its time; free.
    speedUp_ = true;
    StopRoutine(rolling_);
    BeginRolling(0.5f * time, TargetAngle(time));
  }
}

void RouletteRotation::FreeRoll() {
  if (!isRolling_) Spin();
}

void RouletteRotation::Spin() {
  // Last spin's prize would read as this one's while the wheel turns.
  if (winText) winText->text.clear();
  if (winBanner) winBanner->Hide();
  WheelRecord& record = WheelRecord::Of(scene(), rouletteName);
  const int32_t used = record.num();
  if (used >= 0 && static_cast<size_t>(used) < nums.size()) {
    section_ = nums[static_cast<size_t>(used)];
  } else {
    section_ = scene().random().Range(0, sectorCount);
  }
  // The count stops at the script's end; a wheel without a script still
  // counts its first spin, or it would stay new, and its full counter would
  // be given again at every start.
  const auto counted = static_cast<int32_t>(std::min<size_t>(std::max<size_t>(nums.size(), 1), INT32_MAX));
  if (used >= 0 && used < counted) record.SetNum(used + 1);
  BeginRolling(5.0f * time, TargetAngle(time + 1.0f));
  EventManager::SendEvent(scene(), EventNames::kWheelSpinned, {rouletteName, section_});
}

void RouletteRotation::BeginRolling(float duration, float target) {
  duration_ = duration;
  elapsed_ = 0;
  start_ = Angle();
  delta_ = target - start_;
  rolling_ = StartRoutine(Rolling());
}

Routine RouletteRotation::Rolling() {
  isRolling_ = true;
  if (spinButton) spinButton->interactable = !speedUp_;
  while (elapsed_ < duration_) {
    SetAngle(start_ + delta_ * Evaluate(animationCurve, elapsed_ / duration_));
    elapsed_ += scene().deltaTime();
    co_await NextFrame();
  }
  SetAngle(start_ + delta_);
  isRolling_ = false;
  speedUp_ = false;
  Reward();
  UpdateSpinButton();
}

float RouletteRotation::Angle() const {
  // As a rotation reads back: 0 up to 360, however far it was turned.
  float z = std::fmod(transform().eulerAngles().z, 360.0f);
  if (z < 0) z += 360.0f;
  return z >= 360.0f ? 0.0f : z;
}

void RouletteRotation::SetAngle(float degrees) { transform().SetEulerAngles({0, 0, degrees}); }

void RouletteRotation::Reward() {
  // A section the wheel has no sector for (a scripted or random range wider
  // than the sectors) pays nothing rather than reading past them.
  if (section_ < 0 || static_cast<size_t>(section_) >= sectors.size()) return;
  SectorController* sector = sectors[static_cast<size_t>(section_)].get();
  if (!sector) return;
  const bool paid = sector->Reward();
  if (winText) winText->text = sector->PrizeText(paid);

  const Text* label = sector->gameObject().GetComponentInChildren<Text>();
  const Image* icon = sector->gameObject().GetComponentInChildren<Image>();
  // A refused prize (the black ship complete) is no win to hold up; the
  // line under the wheel says why.
  if (winBanner && paid) {
    winBanner->Show(label ? label->text : std::string(), icon ? icon->sprite : std::string(),
                    icon ? icon->color : Color::White());
  }
  if (flyingReward) {
    GameObject& copy = scene().Instantiate(flyingReward, "flyingReward", gameObject().parent());
    flyingReward_ = &copy;
    if (auto* fly = copy.GetComponentInChildren<FlyingWheelReward>(true)) {
      if (fly->text && label) fly->text->text = label->text;
      if (fly->image && icon) {
        fly->image->sprite = icon->sprite;
        fly->image->color = icon->color;
      }
    }
  }
  if (rewardEffect && arrow) {
    // One effect at a time: the last win's is long over.
    if (rewardEffect_) rewardEffect_->Destroy();
    rewardEffect_ = &scene().Instantiate(rewardEffect, "rewardEffect", arrow.get());
  }
  if (auto* h = scene().haptics()) h->Play("light");
  PlaySound(scene(), GameSounds::kWheelWin);
}

void RouletteRotation::Describe(Fields& f) const {
  f.Add("rouletteName", rouletteName);
  f.Add("time", time);
  f.Add("sectorCount", sectorCount);
  f.Add("IsRolling", isRolling_);
  f.Add("section", section_);
  f.Add("num", num());
  f.Add("speedUp", speedUp_);
  f.Add("anglePerItem", anglePerItem());
  f.Add("angle", Angle());
  f.Add("_flyingReward", flyingReward_ ? flyingReward_->Path() : std::string());
  f.Add("_rewardEffect", rewardEffect_ ? rewardEffect_->Path() : std::string());
}

}  // namespace cove
