// The daily window: cell looks, claim button or countdown, and the claim.
#include "rewards/daily_window_controller.h"

#include "core/event_manager.h"
#include "core/island.h"
#include "core/save_keys.h"
#include "rewards/daily_reward_state.h"
#include "rewards/daily_state.h"
#include "rewards/flying_text.h"
#include "rewards/lifebuoy_manager.h"

namespace cove {

namespace {

// A label object's text: on the object itself, or the first one below it.
Text* LabelOf(GameObject* o) {
  if (!o) return nullptr;
  if (auto* t = o->GetComponent<Text>()) return t;
  return o->GetComponentInChildren<Text>(true);
}

}  // namespace

std::string DailyWindowController::SecondsToTime(int32_t seconds) {
  return DailyState::SecondsToTime(seconds);
}

void DailyWindowController::OnEnable() {
  now_ = scene().clock().Now();
  Island& island = Island::Instance(scene());
  DailyState::InitDateKeys(island, now_);
  island.InitParameter(SaveKeys::kDailyDaysARaw, int32_t{0});
  ReadDate();
  dailyDaysARaw_ = island.GetParameter(SaveKeys::kDailyDaysARaw, int32_t{0});
  UpdateRewardState(ClaimedToday());
}

void DailyWindowController::ReadDate() {
  const Island& island = Island::Instance(scene());
  year_ = island.GetParameter(SaveKeys::kDailyYear, int32_t{0});
  month_ = island.GetParameter(SaveKeys::kDailyMonth, int32_t{0});
  day_ = island.GetParameter(SaveKeys::kDailyDay, int32_t{0});
}

bool DailyWindowController::ClaimedToday() const {
  return DailyState::IsSameDate(now_, year_, month_, day_);
}

DailyRewardState* DailyWindowController::Cell(int32_t index) const {
  if (!rewards || index < 0) return nullptr;
  GameObject* o = rewards->child(static_cast<size_t>(index));
  return o ? o->GetComponent<DailyRewardState>() : nullptr;
}

void DailyWindowController::Update() {
  now_ = scene().clock().Now();
  const bool claimed = ClaimedToday();
  if (claimed) {
    if (button) button->SetActive(false);
    if (timer) {
      timer->gameObject().SetActive(true);
      timer->text = "Next Bonus in " + SecondsToTime(DailyState::SecondsToMidnight(now_));
    }
  } else {
    if (timer) timer->gameObject().SetActive(false);
    if (button) button->SetActive(true);
    // A finished cycle starts over on its next waiting day; the stored
    // count follows at the next claim.
    if (dailyDaysARaw_ > 6) {
      dailyDaysARaw_ %= 7;
      UpdateRewardState(false);
    }
  }
  // A window left open over midnight (or across a clock change) redraws its
  // cells, so the waiting cell does not keep the upcoming look.
  if (claimed != cellsClaimed_) UpdateRewardState(claimed);
}

void DailyWindowController::UpdateRewardState(bool claimed) {
  cellsClaimed_ = claimed;
  if (!rewards) return;
  const auto& cells = rewards->children();
  for (size_t n = 0; n < cells.size(); ++n) {
    auto* cell = cells[n]->GetComponent<DailyRewardState>();
    if (!cell) continue;
    const auto i = static_cast<int32_t>(n);
    if (i < dailyDaysARaw_) {
      cell->SetState(DailyRewardState::kClaimed);
    } else if (i == dailyDaysARaw_) {
      cell->SetState(claimed ? DailyRewardState::kUpcoming : DailyRewardState::kClaimable);
    } else {
      cell->SetState(DailyRewardState::kUpcoming);
    }
  }
}

void DailyWindowController::Claim() {
  Island& island = Island::Instance(scene());
  now_ = scene().clock().Now();
  // The date held here was read before today's claim was stored, so it
  // equals today only when this window has already paid today: a second tap
  // in the same frame, or a claim reached with the button hidden.
  if (ClaimedToday()) {
    ReadDate();
    return;
  }
  if (dailyDaysARaw_ > 6) dailyDaysARaw_ %= 7;
  if (DailyRewardState* cell = Cell(dailyDaysARaw_)) TakeReward(*cell);
  ++dailyDaysARaw_;
  island.SetParameter(SaveKeys::kDailyDaysARaw, dailyDaysARaw_);
  ReadDate();
  UpdateRewardState(true);
  EventManager::SendEvent(scene(), "DailyBonusCollected", {int32_t{dailyDaysARaw_}});
}

void DailyWindowController::TakeReward(DailyRewardState& cell) {
  GameObject& at = cell.gameObject();
  if (claimEffect_) claimEffect_->Destroy();
  claimEffect_.reset();
  if (claimEffectPref) {
    GameObject& effect = scene().Instantiate(claimEffectPref, "ClaimEffect", &at);
    effect.transform().SetLocalScale(effectScale);
    claimEffect_ = &effect;
  }

  if (rewardText_) rewardText_->Destroy();
  rewardText_.reset();
  if (rewardTextPref) {
    GameObject& label = scene().Instantiate(rewardTextPref, "RewardText", &at);
    rewardText_ = &label;
    if (auto* flying = label.GetComponentInChildren<FlyingText>(true)) {
      flying->wheel = true;
      if (Text* t = LabelOf(flying->wheelText.get())) t->text = "+" + std::to_string(cell.reward);
    }
  }

  // Hidden counters (other islands') take nothing; a shown one may go past
  // its capacity.
  for (const Ref<LifebuoyManager>& counter : lifebuoys) {
    if (!counter || !counter->gameObject().activeInHierarchy()) continue;
    for (int32_t i = 0; i < cell.reward; ++i) counter->AddLifebuoy();
  }
}

void DailyWindowController::Describe(Fields& f) const {
  f.Add("dailyDaysARaw", dailyDaysARaw_);
  f.Add("year", year_);
  f.Add("month", month_);
  f.Add("day", day_);
  f.Add("now", FormatTimestamp(now_));
  f.Add("claimEffect", claimEffect_ ? claimEffect_->Path() : std::string());
  f.Add("rewardText", rewardText_ ? rewardText_->Path() : std::string());
}

}  // namespace cove
