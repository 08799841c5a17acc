// A daily window cell: labels and looks.
#include "rewards/daily_reward_state.h"

#include <string>

#include "core/number_text.h"

namespace cove {

void DailyRewardState::Start() {
  if (dayText) dayText->text = "Day " + std::to_string(dayNumber);
  if (rewardText) rewardText->text = NumberText(reward);
}

void DailyRewardState::SetState(int32_t state) {
  Color color;
  bool marked = false;
  switch (state) {
    case kClaimed: color = disable; marked = true; break;
    case kClaimable: color = focused; break;
    case kUpcoming: color = enable; break;
    default: return;
  }
  state_ = state;
  // The window may set a look before this cell has woken, so the cell's own
  // image is looked up here rather than when created.
  if (!image) image = gameObject().GetComponent<Image>();
  if (image) image->color = color;
  if (flag) flag->SetActive(marked);
}

void DailyRewardState::Describe(Fields& f) const {
  f.Add("dayNumber", dayNumber);
  f.Add("reward", reward);
  f.Add("state", state_);
}

}  // namespace cove
