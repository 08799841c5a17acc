// The lucky wheel: paying for a spin, choosing the section, the eased turn
// with its speed-up, the upgrade steps and the payment with its flourishes.
#include "rewards/roulette_rotation.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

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
#include "rewards/sector_controller.h"

namespace cove {

namespace {

bool Contains(const std::vector<int32_t>& v, int32_t x) {
  return std::find(v.begin(), v.end(), x) != v.end();
}

}  // namespace

void RouletteRotation::Awake() { island_ = &Island::Instance(scene()); }

Island& RouletteRotation::Store() {
  // The scene may call a wheel whose object has never been shown.
  if (!island_) island_ = &Island::Instance(scene());
  return *island_;
}

void RouletteRotation::OnEnable() {
  ApplyStep(Store().Level());
  EventManager::Subscribe(scene(), "AddLifebuoy", this, &RouletteRotation::UpdateSpinButton);
  EventManager::Subscribe(scene(), "LevelUp", this, &RouletteRotation::UpdateSpinButton);
  // Hiding the wheel ends its routines; a spin it cut is paid for already,
  // so it goes on from where it stood.
  if (isRolling_ && !rolling_.IsRunning()) rolling_ = StartRoutine(Rolling());
}

void RouletteRotation::OnDisable() {
  EventManager::Unsubscribe(scene(), "AddLifebuoy", this, &RouletteRotation::UpdateSpinButton);
  EventManager::Unsubscribe(scene(), "LevelUp", this, &RouletteRotation::UpdateSpinButton);
}

void RouletteRotation::Start() {
  LoadNum();
  // A wheel whose scripted spins have not begun starts with a full counter.
  if (num_ == 0 && lm) lm->MaximizeLifebuoys();
  UpdateSpinButton();
}

void RouletteRotation::LoadNum() {
  // Also reached from a press in the frame the wheel appeared, before its
  // first frame: a spin must not replay a scripted section already used.
  if (loaded_) return;
  loaded_ = true;
  Store().InitParameter(NumKey(), int32_t{0});
  num_ = Store().GetParameter(NumKey(), int32_t{0});
  anglePerItem_ = sectors.empty() ? 0.0f : 360.0f / static_cast<float>(sectors.size());
}

std::vector<float> RouletteRotation::FactorsUpTo(int32_t level) const {
  auto it = std::find(levels.begin(), levels.end(), level);
  if (it == levels.end()) return {};
  // A factor list shorter than the steps gives the steps it has.
  const size_t n = std::min(static_cast<size_t>(it - levels.begin()) + 1, modifiers.size());
  return std::vector<float>(modifiers.begin(), modifiers.begin() + static_cast<std::ptrdiff_t>(n));
}

void RouletteRotation::ApplyStep(int32_t level) {
  int32_t reached = 0;
  for (int32_t l : levels) {
    if (l >= 1 && l <= level && l > reached) reached = l;
  }
  if (reached == 0) return;
  const std::vector<float> factors = FactorsUpTo(reached);
  for (auto& s : sectors) {
    if (s) s->UpdateReward(factors);
  }
}

void RouletteRotation::UpdateInfo() {
  const int32_t level = Store().Level();
  if (!Contains(levels, level)) return;
  const std::vector<float> factors = FactorsUpTo(level);
  for (auto& s : sectors) {
    if (s) s->UpdateReward(factors);
  }
  EventManager::SendEvent(scene(), "UpgradeWheel", {factors.empty() ? 1.0f : factors.back(), wb});
}

void RouletteRotation::OpenWheel() {
  if (!Contains(levels, Store().Level())) return;
  if (auto* opener = dynamic_cast<WheelPanelOpener*>(wb.get())) opener->WheelSwitchOn();
}

void RouletteRotation::UpdateSpinButton() {
  if (!spinButton) return;
  spinButton->interactable = lm && lm->GetLifebuoy() >= 1 && (!isRolling_ || !speedUp_);
}

void RouletteRotation::UpdateSpinButton(const EventArgs&) { UpdateSpinButton(); }

float RouletteRotation::TargetAngle(float fullTurns) const {
  return 360.0f * fullTurns + anglePerItem_ * static_cast<float>(section_ + 6) + anglePerItem_ * 0.5f;
}

void RouletteRotation::Roll() {
  LoadNum();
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
  LoadNum();
  if (!isRolling_) Spin();
}

void RouletteRotation::Spin() {
  {
    // Last spin's prize would read as this one's while the wheel turns.
    if (winText) winText->text.clear();
    if (num_ >= 0 && static_cast<size_t>(num_) < nums.size()) {
      section_ = nums[static_cast<size_t>(num_)];
      num_ += 1;
      Store().SetParameter(NumKey(), num_);
    } else {
      section_ = scene().random().Range(0, sectorCount);
    }
    BeginRolling(5.0f * time, TargetAngle(time + 1.0f));
    EventManager::SendEvent(scene(), "WheelSpinned", {rouletteName, section_});
  }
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

  if (flyingReward) {
    GameObject& copy = scene().Instantiate(flyingReward, "flyingReward", gameObject().parent());
    flyingReward_ = &copy;
    if (auto* fly = copy.GetComponentInChildren<FlyingWheelReward>(true)) {
      const Text* label = sector->gameObject().GetComponentInChildren<Text>();
      if (fly->text && label) fly->text->text = label->text;
      const Image* icon = sector->gameObject().GetComponentInChildren<Image>();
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
  f.Add("num", num_);
  f.Add("speedUp", speedUp_);
  f.Add("anglePerItem", anglePerItem_);
  f.Add("angle", Angle());
  f.Add("_flyingReward", flyingReward_ ? flyingReward_->Path() : std::string());
  f.Add("_rewardEffect", rewardEffect_ ? rewardEffect_->Path() : std::string());
}

}  // namespace cove
