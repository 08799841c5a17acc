// The "POLUNDRA" countdown, its bonus shower and the reset after an absence.
#include "rewards/polundra_timer.h"


#include "core/island.h"
#include "core/island_levels.h"
#include "engine/animation.h"
#include "engine/local_clock.h"
#include "engine/scene.h"
#include "model/session_stamps.h"
#include "rewards/bonus_generator.h"

namespace cove {

Island& PolundraTimer::Store() const { return Island::Instance(scene()); }

std::string PolundraTimer::SecondsToTimerString(int32_t seconds) {
  const int32_t secs = seconds % 60;
  return std::to_string(seconds / 60) + ":" + (secs <= 9 ? "0" : "") + std::to_string(secs);
}

void PolundraTimer::RestartTimer(int32_t t) {
  StopRoutine(timerRoutine_);
  timerRoutine_ = StartRoutine(Timer(t));
}

void PolundraTimer::Start() {
  if (Store().Level() < minLevel) {
    if (pack) pack->SetActive(false);
    EventManager::Subscribe(scene(), EventNames::kLevelUp, this, &PolundraTimer::CheckPolundra);
  } else {
    if (pack) pack->SetActive(true);
    RestartTimer(kFirstSeconds);
  }
  SessionStamps::Of(scene()).KeepPauseTime(scene().clock().Now());
}

void PolundraTimer::CheckPolundra(const EventArgs&) {
  if (Store().Level() < minLevel) return;
  if (pack) pack->SetActive(true);
  RestartTimer(kFirstSeconds);
  EventManager::Unsubscribe(scene(), EventNames::kLevelUp, this, &PolundraTimer::CheckPolundra);
}

Routine PolundraTimer::Timer(int32_t t) {
  for (int32_t i = t;; --i) {
    if (i < 0) {
      countdown_ = -1;
      if (timer) timer->text = "POLUNDRA";
      timerRoutine_ = StartRoutine(Polundra());
      co_return;
    }
    countdown_ = i;
    if (timer) timer->text = SecondsToTimerString(i);
    // The bar fills on the scale of the regular countdown, so it stays empty
    // through the start of a longer one. Without a length there is no scale.
    if (fill) {
      fill->SetFillAmount(seconds != 0 ? 1.0f - static_cast<float>(i) / static_cast<float>(seconds)
                                       : 1.0f);
    }
    co_await WaitSeconds(1);
  }
}

Routine PolundraTimer::Polundra() {
  wave_ = 0;
  // Showing the announcement again plays its animation from the start.
  Ref<Animation> anim;
  if (message) {
    message->SetActive(false);
    message->SetActive(true);
    anim = message->GetComponent<Animation>();
  }
  // Named first: it holds a Ref (see WaitUntil in engine/routine.h).
  auto announcing = [anim] { return anim && anim->IsPlaying("PolundraAnimation"); };
  co_await WaitWhile(announcing);
  // The announcement has had its moment; left shown it would stand over the
  // island until the next shower.
  if (message) message->SetActive(false);

  for (wave_ = 0; wave_ < kWaves;) {
    // Each island's sea area is open up to the player's.
    const int32_t opened = IslandLevels::IslandOfLevel(Store().Level());
    for (int32_t g = 0; g <= opened && static_cast<size_t>(g) < bgs.size(); ++g) {
      if (BonusGenerator* area = bgs[static_cast<size_t>(g)].get()) area->InstantiateRandomBonus(1);
    }
    ++wave_;
    co_await WaitSeconds(kWaveGap);
  }
  timerRoutine_ = StartRoutine(Timer(seconds));
}

void PolundraTimer::OnApplicationFocus(bool focus) {
  const DateTime now = scene().clock().Now();
  SessionStamps& stamps = SessionStamps::Of(scene());
  if (!focus) {
    stamps.StampPauseTime(now);
    return;
  }
  stamps.KeepPauseTime(now);
  // An unreadable stamp counts as now: the countdown goes on as it is.
  const DateTime paused = stamps.PauseTimeOrNow(now);
  if ((now - paused).TotalMinutes() <= kResetMinutes) return;
  StopAllRoutines();
  countdown_ = -1;
  // A shower cut during its announcement would leave it standing.
  if (message) message->SetActive(false);
  // Kept like every other countdown, so that the first frame or the unlock
  // replaces it rather than running a second one beside it.
  if (Store().Level() >= minLevel) timerRoutine_ = StartRoutine(Timer(kFirstSeconds));
}

void PolundraTimer::Describe(Fields& f) const {
  f.Add("minLevel", minLevel);
  f.Add("seconds", seconds);
  f.Add("countdown", countdown_);
  f.Add("wave", wave_);
  f.Add("timerRoutine", timerRoutine_.IsRunning());
}

}  // namespace cove
