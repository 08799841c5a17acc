// The offline reward.
#include "rewards/offline_reward.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

#include "core/game_sounds.h"
#include "core/island.h"
#include "core/island_levels.h"
#include "core/save_keys.h"
#include "engine/local_clock.h"
#include "engine/scene.h"
#include "engine/sound.h"
#include "engine/ui.h"
#include "fleet/island_controller.h"
#include "fleet/ship.h"
#include "model/session_stamps.h"
#include "rewards/bonus_generator.h"

namespace cove {

namespace {

std::string Length(int64_t seconds) {
  const int64_t minutes = seconds / 60;
  const int64_t hours = minutes / 60;
  const int64_t days = hours / 24;
  if (days > 0) return std::to_string(days) + " d " + std::to_string(hours % 24) + " h";
  if (hours > 0) {
    const int64_t m = minutes % 60;
    return std::to_string(hours) + " h " + (m < 10 ? "0" : "") + std::to_string(m) + " min";
  }
  return std::to_string(minutes) + " min";
}

}  // namespace

std::string AwayText(int64_t seconds) {
  if (seconds < 0) return {};
  return "Away " + Length(seconds);
}

std::string AwayText(int64_t seconds, int64_t paid) {
  if (seconds < 0) return {};
  // A capped absence says how much of it was paid, or the amount looks wrong.
  if (paid < seconds) return AwayText(seconds) + ", " + Length(std::max<int64_t>(paid, 0)) + " paid";
  return AwayText(seconds);
}

Island& OfflineReward::Store() const { return Island::Instance(scene()); }

void OfflineReward::Awake() {
  if (!text) text = gameObject().GetComponent<Text>();
}

void OfflineReward::Start() { StartReward(); }

void OfflineReward::OnApplicationFocus(bool focus) {
  if (!focus) {
    rewardGained_ = false;
    return;
  }
  StartReward();
}

void OfflineReward::StartReward() {
  // A focus return while the first-frame computation still waits for its
  // physics step would run a second one right behind it, which finds the
  // fresh stamp, calls the absence too short and hides the offer.
  if (reward_) return;
  reward_ = StartRoutine(Reward());
}

Routine OfflineReward::Reward() {
  if (rewardGained_) co_return;
  co_await NextFixedStep();

  const DateTime now = scene().clock().Now();
  SessionStamps& stamps = SessionStamps::Of(scene());
  stamps.KeepQuitTime(now);
  // An unreadable stamp counts as now, as a missing one does: nothing this
  // time, and the next absence is measured again.
  const TimeSpan span = now - stamps.QuitTimeOrNow(now);
  // Ten minutes or more away. A clock set back an hour or more also passes
  // (its hour part is non-zero); the time then counts as 0, so only the
  // islands' base pay is offered.
  const bool away = span.Days() != 0 || span.Hours() != 0 || span.Minutes() > 9;
  // Money already offered and not yet collected is the player's: a short
  // return, or a restart, shows it again rather than throwing it away.
  const BigDigit offered = SavedOffer();
  if (!away) {
    rewardGained_ = true;
    if (offered != 0) {
      money_ = offered;
      if (text) text->text = money_.ToString();
    }
    ShowWindow(offered != 0);
    co_return;
  }

  const int64_t seconds = int64_t{span.Seconds()} + int64_t{span.Minutes()} * 60 +
                          int64_t{span.Hours()} * 3600 + span.Days() * 86400;
  timeModifier_ = static_cast<int32_t>(std::max<int64_t>(0, std::min<int64_t>(seconds, maxTime)));

  money_ = IslandsMoney(seconds);
  expToAdd_ = ShipsExperience();
  ScatterBonuses();
  // An earlier offer still waiting joins this one.
  money_ += offered;
  // The experience, the offer and the stamp that says the absence is counted
  // land together: a kill can neither lose the offer nor count the absence twice.
  Store().Command([&] {
    Store().ExpUp(expToAdd_);
    Store().SavePair(SaveKeys::kOfflineOffer, money_);
    stamps.StampQuitTime(scene().clock().Now());
  });
  if (text) text->text = money_.ToString();
  // The whole absence, as the player remembers it, and the part paid when
  // the cap cut it.
  if (awayText) awayText->text = AwayText(seconds, timeModifier_);
  rewardGained_ = true;
  ShowWindow(money_ != 0);
}

BigDigit OfflineReward::IslandsMoney(int64_t seconds) const {
  const auto credited = static_cast<int32_t>(std::max<int64_t>(0, std::min<int64_t>(seconds, maxTime)));
  const int32_t factor = modifier != 0 ? credited / modifier : 0;
  const int32_t level = Store().Level();
  BigDigit sum;
  for (const auto& i : islands) {
    if (!i || i->minLevel > level) continue;
    sum += i->Reward() * factor + BigDigit(100.0);
  }
  return sum;
}

BigDigit OfflineReward::ShipsExperience() const {
  BigDigit sum;
  // A divisor below one would divide by zero (or take experience away); the
  // scene is checked for it, and here it earns nothing.
  if (expModifier < 1) return sum;
  for (const auto& container : shipsList) {
    if (!container) continue;
    for (const auto& child : container->children()) {
      const Ship* ship = child->GetComponent<Ship>();
      if (!ship) continue;
      const float raid = ship->raidTime();
      // A raid of under a second has no whole seconds to divide by.
      if (!(raid >= 1.0f)) continue;
      const auto t = static_cast<int32_t>(std::min(std::trunc(raid), 2147483520.0f));
      sum += ship->reward() / t * timeModifier_ / expModifier;
    }
  }
  return sum;
}

void OfflineReward::ScatterBonuses() const {
  if (bgs.empty()) return;
  const auto last = static_cast<int32_t>(bgs.size()) - 1;
  const int32_t k = std::clamp(IslandLevels::IslandOfLevel(Store().Level()), 0, last);
  const int32_t count = bonusModifier > 0 ? timeModifier_ / bonusModifier : 0;
  for (int32_t i = 0; i <= k; ++i) {
    if (const auto& g = bgs[static_cast<size_t>(i)]) g->InstantiateRandomBonus(count);
  }
}

void OfflineReward::ShowWindow(bool on) const {
  if (window) window->SetActive(on);
}

BigDigit OfflineReward::SavedOffer() const {
  Island& store = Store();
  if (!store.HasParameter(std::string(SaveKeys::kOfflineOffer) + SaveKeys::kMantissa)) return BigDigit::zero;
  const BigDigit offer = store.LoadPair(SaveKeys::kOfflineOffer, Island::SavedMantissa::AsDecimal);
  // An edited offer that no absence could give counts as none.
  if (!std::isfinite(offer.Mantissa()) || offer < BigDigit::zero ||
      offer.Exponent() > Island::kLargestAmountExponent) {
    return BigDigit::zero;
  }
  return offer;
}

void OfflineReward::AddOfflineReward(float modifier) {
  if (modifier == 0.0f) return;
  // Paid and no longer offered, in one transaction.
  const BigDigit pay = money_ * std::fabs(modifier);
  Store().Command([&] {
    Store().ChangeMoney(pay);
    Store().SavePair(SaveKeys::kOfflineOffer, BigDigit::zero);
  });
  paid_ += pay;
  PlaySound(scene(), GameSounds::kOfflineClaimed);
}

void OfflineReward::Describe(Fields& f) const {
  f.Add("timeModifier", timeModifier_);
  f.Add("rewardGained", rewardGained_);
  f.Add("money", BigField{money_.Mantissa(), money_.Exponent(), money_.ToString()});
  f.Add("expToAdd", BigField{expToAdd_.Mantissa(), expToAdd_.Exponent(), expToAdd_.ToString()});
}

}  // namespace cove
