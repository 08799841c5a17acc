// OfflineReward: what the islands and ships earned while the player was away.
// On the first frame and each return of focus it measures the time since the
// last-activity stamp "QuitTime"; after ten minutes or more it books the
// ships' experience, scatters bonuses on the opened seas and offers the
// islands' money in the offline window, which pays through its controls.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/big_digit.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/routine.h"

namespace cove {

class BonusGenerator;
class Island;
class IslandController;
class Text;

// How long the player was away, as the offline window says it: "Away 12 min",
// "Away 1 h 08 min", "Away 1 d 2 h". Seconds are dropped; a negative span (a
// clock set back) says nothing, as nothing truthful can be said.
std::string AwayText(int64_t seconds);
// The same, adding the part paid when it is less than the whole: "Away 30 d
// 0 h, 8 h 00 min paid".
std::string AwayText(int64_t seconds, int64_t paid);

class OfflineReward : public Component {
 public:
  COVE_COMPONENT(OfflineReward)

  // The last-activity stamp, shared with the raid coin and the lifebuoys.

  // Scene configuration.
  Ref<GameObject> window;
  std::vector<Ref<GameObject>> shipsList;  // containers whose direct children are ships
  std::vector<Ref<IslandController>> islands;
  int32_t modifier = 0;     // seconds away per island tap reward
  int32_t expModifier = 1;  // divisor of the ships' experience
  int32_t maxTime = 0;      // cap on the credited seconds
  int32_t bonusModifier = 1;  // seconds away per scattered bonus
  std::vector<Ref<BonusGenerator>> bgs;  // the sea areas, in unlock order
  // The amount label; when unset, the label on this object. Set it to keep
  // this component on an object that stays active while the window is
  // hidden: focus returns reach only active objects.
  Ref<Text> text;
  // Says how long the player was away; optional.
  Ref<Text> awayText;

  // Bound to the window's controls: pays the offline money times |modifier|;
  // 0 pays nothing. Neither clears the amount nor closes the window.
  void AddOfflineReward(float modifier);

  // What the islands pay for `seconds` away at the player's level now, the
  // cap applied: the offer's money, before any earlier offer joins it.
  BigDigit IslandsMoney(int64_t seconds) const;
  // The money offered before and not yet collected; zero when none.
  BigDigit SavedOffer() const;

  // Run-time state of the last computation.
  int32_t timeModifier() const { return timeModifier_; }
  bool rewardGained() const { return rewardGained_; }
  const BigDigit& money() const { return money_; }
  const BigDigit& expToAdd() const { return expToAdd_; }
  // All the window's controls paid since this scene began.
  const BigDigit& paid() const { return paid_; }

  void Awake() override;
  void Start() override;
  void OnApplicationFocus(bool focus) override;
  void Describe(Fields& f) const override;

 private:
  // The progress store, reached on use: a window control may call in before
  // this object was ever shown.
  Island& Store() const;
  void StartReward();
  Routine Reward();
  // The experience the ships earned in timeModifier seconds.
  BigDigit ShipsExperience() const;
  void ScatterBonuses() const;
  void ShowWindow(bool on) const;

  int32_t timeModifier_ = 0;
  bool rewardGained_ = false;
  BigDigit money_;
  BigDigit expToAdd_;
  BigDigit paid_;
  RoutineHandle reward_;
};

}  // namespace cove
