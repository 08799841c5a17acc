// The daily window: cell looks, claim button or countdown, and the claim.
#include "rewards/daily_window_controller.h"

#include "core/event_manager.h"
#include "core/number_text.h"
#include "model/daily_record.h"
#include "rewards/daily_reward_state.h"
#include "rewards/daily_state.h"
#include "ui/flying_text.h"
#include "rewards/lifebuoy_manager.h"

namespace cove {

namespace {

// A label object's text: on the object itself, or the first one below it.
Text* LabelOf(GameObject* o) {
  // A null object gives a null label, so TakeReward can pass a wheelText that was never set.
  if (!o) return nullptr;
  if (auto* t = o->GetComponent<Text>()) return t;
  return o->GetComponentInChildren<Text>(true);
}

}  // namespace

std::string DailyWindowController::SecondsToTime(int32_t seconds) {
  return DailyState::SecondsToTime(seconds);
}

void DailyWindowController::OnEnable() {
  // The time must be read first, because ClaimedToday compares the record with now_.
  now_ = scene().clock().Now();
  UpdateRewardState(ClaimedToday());
}

bool DailyWindowController::ClaimedToday() const { return DailyRecord::Of(scene()).ClaimedOn(now_); }

int32_t DailyWindowController::DayIndex(bool claimed) const {
  const int32_t claims = DailyRecord::Of(scene()).daysARaw();
  // The stored count follows at the next claim.
  return !claimed && claims > 6 ? claims % 7 : claims;
}

DailyRewardState* DailyWindowController::Cell(int32_t index) const {
  // A negative index is stopped here because the cast to size_t would turn it into a huge one.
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
  }
  // A window left open over midnight (or across a clock change) redraws its
  // cells, so the waiting cell does not keep the upcoming look.
  if (claimed != cellsClaimed_) UpdateRewardState(claimed);
}

void DailyWindowController::UpdateRewardState(bool claimed) {
  // Set even when there are no cells to draw: Update compares against it and dailyDaysARaw reads
  // it.
  cellsClaimed_ = claimed;
  if (!rewards) return;
  const int32_t next = DayIndex(claimed);
  const auto& cells = rewards->children();
  for (size_t n = 0; n < cells.size(); ++n) {
    auto* cell = cells[n]->GetComponent<DailyRewardState>();
    if (!cell) continue;
    // The position among all children is the day, so a child without a DailyRewardState still uses
    // up an index, as it does in Cell. With 3 claims stored and today unclaimed, cells 0 to 2 are
    // claimed, 3 is claimable and the rest are upcoming.
    const auto i = static_cast<int32_t>(n);
    if (i < next) {
      cell->SetState(DailyRewardState::kClaimed);
    } else if (i == next) {
      cell->SetState(claimed ? DailyRewardState::kUpcoming : DailyRewardState::kClaimable);
    } else {
      cell->SetState(DailyRewardState::kUpcoming);
    }
  }
}

void DailyWindowController::Claim() {
  DailyRecord& record = DailyRecord::Of(scene());
  now_ = scene().clock().Now();
  if (!record.TakeClaim()) return;
  // Passing false matters: today's date is already stamped by now, yet the index wanted is that of
  // the waiting cell. A stored 7 thus pays cell 0 and becomes 1; with true it would stay 7, past
  // the last of seven cells.
  const int32_t index = DayIndex(false);
  if (DailyRewardState* cell = Cell(index)) TakeReward(*cell);
  // Stored before the redraw, which reads the count back through DayIndex. The cycle moves on even
  // when no cell was found to pay.
  record.SetDaysARaw(index + 1);
  UpdateRewardState(true);
  // The event carries the day counted from one: cell 0 sends 1.
  EventManager::SendEvent(scene(), EventNames::kDailyBonusCollected, {int32_t{index + 1}});
}

void DailyWindowController::TakeReward(DailyRewardState& cell) {
  GameObject& at = cell.gameObject();
  // The previous claim's effect goes first, so the window holds one at most.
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
      if (Text* t = LabelOf(flying->wheelText.get())) t->text = "+" + NumberText(cell.reward);
    }
  }

  // Hidden counters (other islands') take nothing; a shown one may go past
  // its capacity.
  for (const Ref<LifebuoyManager>& counter : lifebuoys) {
    if (!counter || !counter->gameObject().activeInHierarchy()) continue;
    // Each call saves and redraws the count by itself; a reward of zero or less adds nothing.
    for (int32_t i = 0; i < cell.reward; ++i) counter->AddLifebuoy();
  }
}

void DailyWindowController::Describe(Fields& f) const {
  const DailyRecord& record = DailyRecord::Of(scene());
  f.Add("dailyDaysARaw", dailyDaysARaw());
  f.Add("year", record.year());
  f.Add("month", record.month());
  f.Add("day", record.day());
  f.Add("now", FormatTimestamp(now_));
  f.Add("claimEffect", claimEffect_ ? claimEffect_->Path() : std::string());
  f.Add("rewardText", rewardText_ ? rewardText_->Path() : std::string());
}

}  // namespace cove
