// The daily button: its two looks, the claim date and the countdown text.
#include "rewards/daily_state.h"

#include "core/island.h"
#include "core/save_keys.h"
#include "engine/animation.h"
#include "engine/scene.h"

namespace cove {

namespace {

std::string TwoDigits(int32_t v) { return (v < 10 ? "0" : "") + std::to_string(v); }

}  // namespace

std::string DailyState::SecondsToTime(int32_t seconds) {
  const int32_t hours = seconds / 3600;
  const int32_t minutes = seconds % 3600 / 60;
  const int32_t secs = seconds % 60;
  return std::to_string(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(secs);
}

int32_t DailyState::SecondsToMidnight(const DateTime& now) {
  return 86400 - (now.Hour() * 3600 + now.Minute() * 60 + now.Second());
}

void DailyState::InitDateKeys(Island& island, const DateTime& now) {
  island.InitParameter(SaveKeys::kDailyYear, int32_t{now.Year() - 1});
  island.InitParameter(SaveKeys::kDailyMonth, int32_t{now.Month()});
  island.InitParameter(SaveKeys::kDailyDay, int32_t{now.Day()});
}

bool DailyState::IsSameDate(const DateTime& now, int32_t year, int32_t month, int32_t day) {
  return year == now.Year() && month == now.Month() && day == now.Day();
}

void DailyState::Awake() {
  image_ = gameObject().GetComponent<Image>();
  button_ = gameObject().GetComponent<Button>();
}

void DailyState::OnEnable() {
  now_ = scene().clock().Now();
  InitDateKeys(Island::Instance(scene()), now_);
  ReadDate();
}

void DailyState::ReadDate() {
  const Island& island = Island::Instance(scene());
  year_ = island.GetParameter(SaveKeys::kDailyYear, int32_t{0});
  month_ = island.GetParameter(SaveKeys::kDailyMonth, int32_t{0});
  day_ = island.GetParameter(SaveKeys::kDailyDay, int32_t{0});
}

void DailyState::UpdateTime() {
  const DateTime today = scene().clock().Now();
  Island& island = Island::Instance(scene());
  island.SetParameter(SaveKeys::kDailyYear, int32_t{today.Year()});
  island.SetParameter(SaveKeys::kDailyMonth, int32_t{today.Month()});
  island.SetParameter(SaveKeys::kDailyDay, int32_t{today.Day()});
  ReadDate();
}

void DailyState::Update() {
  now_ = scene().clock().Now();
  Animation* pulse = gameObject().GetComponent<Animation>();
  if (IsSameDate(now_, year_, month_, day_)) {
    if (title) title->text = SecondsToTime(SecondsToMidnight(now_));
    if (image_ && image_->color != disable) image_->color = disable;
    if (flag) flag->SetActive(false);
    if (pulse) pulse->SetEnabled(false);
    return;
  }
  // The button stays pressable when claimed too: it opens the window with
  // its countdown.
  if (button_ && !button_->interactable) button_->interactable = true;
  if (image_) image_->color = enable;
  if (title && title->text != enableText) title->text = enableText;
  if (flag) flag->SetActive(true);
  if (pulse) pulse->SetEnabled(true);
}

void DailyState::Describe(Fields& f) const {
  f.Add("enableText", enableText);
  f.Add("now", FormatTimestamp(now_));
  f.Add("year", year_);
  f.Add("month", month_);
  f.Add("day", day_);
}

}  // namespace cove
