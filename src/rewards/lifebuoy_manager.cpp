// The lifebuoy counter: its saved keys, offline credit, countdown and display.
#include "rewards/lifebuoy_manager.h"

#include <algorithm>
#include <limits>
#include <string>

#include "core/number_text.h"
#include "engine/game_object.h"
#include "engine/local_clock.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "model/lifebuoy_record.h"
#include "model/session_stamps.h"
#include "ui/text_manager.h"

namespace cove {

std::string LifebuoyManager::modifierName() const { return upgrade ? upgrade->Key() : std::string(); }

LifebuoyRecord& LifebuoyManager::Record() const {
  return LifebuoyRecord::Of(scene(), modifierName(), upgrade ? upgrade->Steps() : UpgradeSteps::Unknown(), seconds);
}

int32_t LifebuoyManager::max() const {
  const int64_t start = upgrade ? static_cast<int64_t>(upgrade->startReward) : 0;
  const int64_t step = upgrade ? static_cast<int64_t>(upgrade->modifier) : 0;
  // The level is held to the upgrade's own, but a record made before the
  // upgrade's knows no last level.
  return static_cast<int32_t>(std::clamp<int64_t>(start + (int64_t{lvl()} - 1) * step, 0, LifebuoyRecord::kMostLifebuoys));
}

int32_t LifebuoyManager::cur() const { return Record().current(); }

int32_t LifebuoyManager::lvl() const { return Record().level(); }

void LifebuoyManager::OnEnable() {
  s_ = Record().timer();
  AddOfflineLifebuoys();
  UpdateInfo();
  if (s_ != 0) StartCountdown(s_);
  EventManager::Subscribe(scene(), EventNames::kLevelUp, this, &LifebuoyManager::MaximizeLifebuoys);
}

void LifebuoyManager::OnDisable() {
  EventManager::Unsubscribe(scene(), EventNames::kLevelUp, this, &LifebuoyManager::MaximizeLifebuoys);
  // Hiding ends the countdown's routine; keep where it was so that showing
  // the counter again resumes it, and let Update start a new one then.
  StopRoutine(countdown_);
  isTimer_ = false;
  SaveTimer();
}

void LifebuoyManager::AddOfflineLifebuoys() {
  lifebuoysOffline_ = 0;
  // No stamp credits nothing; an unreadable one counts as now, and so credits nothing.
  SessionStamps& stamps = SessionStamps::Of(scene());
  if (!stamps.HasQuitTime()) return;
  const DateTime now = scene().clock().Now();
  const TimeSpan span = now - stamps.QuitTimeOrNow(now);
  CreditSeconds(int64_t{span.Seconds()} + int64_t{span.Minutes()} * 60 + int64_t{span.Hours()} * 3600 +
                span.Days() * 86400);
}

void LifebuoyManager::Away(bool away) {
  SaveTimer();
  const DateTime now = scene().clock().Now();
  if (away) {
    // A pause and a focus loss come together; the first one counts.
    if (!awaySince_) awaySince_ = now;
    return;
  }
  if (!awaySince_) return;
  const TimeSpan span = now - *awaySince_;
  awaySince_.reset();
  lifebuoysOffline_ = 0;
  CreditSeconds(int64_t{span.Seconds()} + int64_t{span.Minutes()} * 60 + int64_t{span.Hours()} * 3600 +
                span.Days() * 86400);
}

void LifebuoyManager::CreditSeconds(int64_t total) {
  // A clock set back gives a negative span and so nothing; a non-positive
  // period would turn that negative span into a gift.
  if (seconds <= 0) return;
  lifebuoysOffline_ = static_cast<int32_t>(std::clamp<int64_t>(
      total / seconds, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
  for (int32_t i = 0; i < lifebuoysOffline_ && cur() < max(); ++i) AddLifebuoy();
}

void LifebuoyManager::UpdateInfo() {
  EventManager::SendEvent(scene(), EventNames::kAddLifebuoy);
  const int32_t n = cur(), capacity = max();
  if (bar) bar->SetFillAmount(capacity > 0 ? static_cast<float>(n) / static_cast<float>(capacity)
                                           : (n > 0 ? 1.0f : 0.0f));
  if (tm) tm->text = NumberText(n) + "/" + NumberText(capacity);
  if (flag) {
    if (auto* label = flag->GetComponentInChildren<Text>(true)) label->text = NumberText(n);
  }
}

void LifebuoyManager::AddLifebuoy() {
  LifebuoyRecord& record = Record();
  record.SetCurrent(record.current() + 1);
  UpdateInfo();
  EventManager::SendEvent(scene(), EventNames::kAddLifebuoy);
}

bool LifebuoyManager::SubtractLifebuoy() {
  LifebuoyRecord& record = Record();
  if (record.current() <= 0) return false;
  record.SetCurrent(record.current() - 1);
  UpdateInfo();
  return true;
}

void LifebuoyManager::MaximizeLifebuoys() {
  LifebuoyRecord& record = Record();
  const int32_t capacity = max();
  if (record.current() < capacity) record.SetCurrent(capacity);
  UpdateInfo();
}

void LifebuoyManager::MaximizeLifebuoys(const EventArgs&) { MaximizeLifebuoys(); }

void LifebuoyManager::Update() {
  const int32_t n = cur(), capacity = max();
  if (n < capacity && !isTimer_) StartCountdown(seconds);
  if (n == capacity && isTimer_) StopCountdown();
  if (timer) timer->gameObject().SetActive(n < capacity);
  if (flag) flag->SetActive(n > 0);
}

void LifebuoyManager::StartCountdown(int32_t n) {
  StopRoutine(countdown_);
  countdown_ = StartRoutine(Countdown(n));
}

void LifebuoyManager::StopCountdown() {
  StopRoutine(countdown_);
  isTimer_ = false;
  // An abandoned countdown must not come back at the next start.
  s_ = 0;
  Record().SetTimer(0);
}

Routine LifebuoyManager::Countdown(int32_t n) {
  isTimer_ = true;
  s_ = n;
  for (;;) {
    if (s_ <= 0) {
      s_ = 0;
      Record().SetTimer(0);
      AddLifebuoy();
      isTimer_ = false;
      co_return;
    }
    const int32_t secs = s_ % 60;
    if (timer) timer->prefix = "+1 in " + std::to_string(s_ / 60);
    // Saved only in the first ten seconds of each minute; pause, focus and
    // quit save the exact value.
    if (secs <= 9) {
      Record().SetTimer(s_);
      if (timer) timer->postfix = "0" + std::to_string(secs);
    } else if (timer) {
      timer->postfix = std::to_string(secs);
    }
    co_await WaitSeconds(1);
    --s_;
  }
}

void LifebuoyManager::SaveTimer() { Record().SetTimer(s_); }

void LifebuoyManager::Describe(Fields& f) const {
  f.Add("seconds", seconds);
  f.Add("max", max());
  f.Add("cur", cur());
  f.Add("lvl", lvl());
  f.Add("s", s_);
  f.Add("lifebuoysOffline", lifebuoysOffline_);
  f.Add("isTimer", isTimer_);
  f.Add("modifierName", modifierName());
}

}  // namespace cove
