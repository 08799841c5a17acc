// The lifebuoy counter: its saved keys, offline credit, countdown and display.
#include "rewards/lifebuoy_manager.h"

#include <algorithm>
#include <limits>
#include <string>

#include "core/island.h"
#include "core/saved_stamp.h"
#include "engine/game_object.h"
#include "engine/local_clock.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "ui/text_manager.h"

namespace cove {

void LifebuoyManager::Awake() { island_ = &Island::Instance(scene()); }

Island& LifebuoyManager::Store() {
  // A counter on a hidden object has never woken, yet others may call it.
  if (!island_) island_ = &Island::Instance(scene());
  return *island_;
}

void LifebuoyManager::Load() {
  // Everything is read back from the store, never from the last copy held
  // here: a counter that has not been shown yet (another island's) may still
  // be handed a lifebuoy, and must add it to the saved count, not to zero.
  modifierName_ = upgrade ? upgrade->Key() : std::string();
  Store().InitParameter(Key("_level"), int32_t{1});
  Store().InitParameter(Key("_current"), int32_t{3});
  Store().InitParameter(Key("_timer"), int32_t{0});
  lvl_ = Store().GetParameter(Key("_level"), int32_t{0});
  const int32_t start = upgrade ? static_cast<int32_t>(upgrade->startReward) : 0;
  const int32_t step = upgrade ? static_cast<int32_t>(upgrade->modifier) : 0;
  max_ = start + (lvl_ - 1) * step;
  cur_ = Store().GetParameter(Key("_current"), int32_t{0});
}

void LifebuoyManager::OnEnable() {
  Load();
  s_ = Store().GetParameter(Key("_timer"), int32_t{0});
  AddOfflineLifebuoys();
  UpdateInfo();
  if (s_ != 0) StartCountdown(s_);
  EventManager::Subscribe(scene(), "LevelUp", this, &LifebuoyManager::MaximizeLifebuoys);
}

void LifebuoyManager::OnDisable() {
  EventManager::Unsubscribe(scene(), "LevelUp", this, &LifebuoyManager::MaximizeLifebuoys);
  // Hiding ends the countdown's routine; keep where it was so that showing
  // the counter again resumes it, and let Update start a new one then.
  StopRoutine(countdown_);
  isTimer_ = false;
  SaveTimer();
}

void LifebuoyManager::AddOfflineLifebuoys() {
  lifebuoysOffline_ = 0;
  const std::string stamp = Store().GetParameter("QuitTime", std::string());
  if (stamp.empty()) return;
  // An unreadable stamp counts as now, and so credits nothing.
  const DateTime now = scene().clock().Now();
  const TimeSpan span = now - ReadStampOrNow(Store(), scene(), "QuitTime", now);
  const int64_t total = int64_t{span.Seconds()} + int64_t{span.Minutes()} * 60 +
                        int64_t{span.Hours()} * 3600 + span.Days() * 86400;
  // A clock set back gives a negative span and so nothing; a non-positive
  // period would turn that negative span into a gift.
  if (seconds <= 0) return;
  lifebuoysOffline_ = static_cast<int32_t>(std::clamp<int64_t>(
      total / seconds, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
  for (int32_t i = 0; i < lifebuoysOffline_ && cur_ < max_; ++i) AddLifebuoy();
}

void LifebuoyManager::UpdateInfo() {
  Load();
  EventManager::SendEvent(scene(), "AddLifebuoy");
  if (bar) bar->SetFillAmount(max_ > 0 ? static_cast<float>(cur_) / static_cast<float>(max_)
                                       : (cur_ > 0 ? 1.0f : 0.0f));
  if (tm) tm->text = std::to_string(cur_) + "/" + std::to_string(max_);
  if (flag) {
    if (auto* label = flag->GetComponentInChildren<Text>(true)) label->text = std::to_string(cur_);
  }
}

void LifebuoyManager::AddLifebuoy() {
  Load();
  Store().SetParameter(Key("_current"), cur_ + 1);
  UpdateInfo();
  EventManager::SendEvent(scene(), "AddLifebuoy");
}

bool LifebuoyManager::SubtractLifebuoy() {
  Load();
  if (cur_ <= 0) return false;
  Store().SetParameter(Key("_current"), cur_ - 1);
  UpdateInfo();
  return true;
}

void LifebuoyManager::MaximizeLifebuoys() {
  Load();
  if (cur_ < max_) Store().SetParameter(Key("_current"), max_);
  UpdateInfo();
}

void LifebuoyManager::MaximizeLifebuoys(const EventArgs&) { MaximizeLifebuoys(); }

void LifebuoyManager::Update() {
  if (cur_ < max_ && !isTimer_) StartCountdown(seconds);
  if (cur_ == max_ && isTimer_) StopCountdown();
  if (timer) timer->gameObject().SetActive(cur_ < max_);
  if (flag) flag->SetActive(cur_ > 0);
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
  Store().SetParameter(Key("_timer"), int32_t{0});
}

Routine LifebuoyManager::Countdown(int32_t n) {
  isTimer_ = true;
  s_ = n;
  for (;;) {
    if (s_ <= 0) {
      s_ = 0;
      Store().SetParameter(Key("_timer"), int32_t{0});
      AddLifebuoy();
      isTimer_ = false;
      co_return;
    }
    const int32_t secs = s_ % 60;
    if (timer) timer->prefix = "+1 in " + std::to_string(s_ / 60);
    // Saved only in the first ten seconds of each minute; pause, focus and
    // quit save the exact value.
    if (secs <= 9) {
      Store().SetParameter(Key("_timer"), s_);
      if (timer) timer->postfix = "0" + std::to_string(secs);
    } else if (timer) {
      timer->postfix = std::to_string(secs);
    }
    co_await WaitSeconds(1);
    --s_;
  }
}

void LifebuoyManager::SaveTimer() {
  Store().SetParameter(Key("_timer"), s_);
}

void LifebuoyManager::Describe(Fields& f) const {
  f.Add("seconds", seconds);
  f.Add("max", max_);
  f.Add("cur", cur_);
  f.Add("lvl", lvl_);
  f.Add("s", s_);
  f.Add("lifebuoysOffline", lifebuoysOffline_);
  f.Add("isTimer", isTimer_);
  f.Add("modifierName", modifierName_);
}

}  // namespace cove
