// The daily button: its two looks, the claim date and the countdown text.
#include "rewards/daily_state.h"

#include "engine/animation.h"
#include "engine/scene.h"
#include "model/daily_record.h"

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

void DailyState::Awake() {
  image_ = gameObject().GetComponent<Image>();
  button_ = gameObject().GetComponent<Button>();
  pulse_ = gameObject().GetComponent<Animation>();
}

void DailyState::OnEnable() {
  // Shown, the button makes the daily keys a new save lacks.
  DailyRecord::Of(scene());
}

void DailyState::UpdateTime() { DailyRecord::Of(scene()).StampClaimDate(scene().clock().Now()); }

void DailyState::Update() {
  now_ = scene().clock().Now();
  Animation* pulse = pulse_.get();
  if (DailyRecord::Of(scene()).ClaimedOn(now_)) {
    // The countdown's text is made again only when its second changes.
    const auto left = static_cast<long long>(SecondsToMidnight(now_));
    if (title && (left != shownSeconds_ || title->text != shownText_)) {
      title->text = shownText_ = SecondsToTime(SecondsToMidnight(now_));
      shownSeconds_ = left;
    }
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
  shownSeconds_ = -1;
  if (flag) flag->SetActive(true);
  if (pulse) pulse->SetEnabled(true);
}

void DailyState::Describe(Fields& f) const {
  f.Add("enableText", enableText);
  f.Add("now", FormatTimestamp(now_));
  const DailyRecord& record = DailyRecord::Of(scene());
  f.Add("year", record.year());
  f.Add("month", record.month());
  f.Add("day", record.day());
}

}  // namespace cove
