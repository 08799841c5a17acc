// DailyWindowController: the daily reward window. It shows the seven day
// cells of the cycle, the claim button while a reward waits or the time left
// to local midnight, and pays the waiting cell's lifebuoys on a claim.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/local_clock.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/scene.h"
#include "engine/ui.h"

namespace cove {

class DailyRewardState;
class LifebuoyManager;

class DailyWindowController : public Component {
 public:
  COVE_COMPONENT(DailyWindowController)

  // Scene configuration.
  Ref<GameObject> rewards;  // parent of the day cells, in day order
  Ref<GameObject> button;   // the claim button
  Template rewardTextPref;  // a flying label
  Template claimEffectPref;
  Vec3 effectScale{200, 200, 0};
  Ref<Text> timer;
  std::vector<Ref<LifebuoyManager>> lifebuoys;

  // Pays the waiting cell and moves the cycle on. The claim control calls the
  // daily button's UpdateTime first, then this. A second claim on a day
  // already claimed pays nothing.
  void Claim();
  // Shows the claim effect and the "+reward" label on the cell and adds its
  // lifebuoys to every shown counter.
  void TakeReward(DailyRewardState& cell);
  // Cells before the cycle index are claimed; the one at it is claimable
  // unless today is claimed; the rest are upcoming.
  void UpdateRewardState(bool claimed);

  static std::string SecondsToTime(int32_t seconds);

  // Run-time state.
  int32_t dailyDaysARaw() const { return dailyDaysARaw_; }
  int32_t year() const { return year_; }
  int32_t month() const { return month_; }
  int32_t day() const { return day_; }
  const DateTime& now() const { return now_; }
  GameObject* claimEffect() const { return claimEffect_.get(); }
  GameObject* rewardText() const { return rewardText_.get(); }
  // True when the cells last drawn show today as claimed.
  bool cellsClaimed() const { return cellsClaimed_; }

  void OnEnable() override;
  void Update() override;
  void Describe(Fields& f) const override;

 private:
  void ReadDate();
  bool ClaimedToday() const;
  DailyRewardState* Cell(int32_t index) const;

  int32_t dailyDaysARaw_ = 0;
  int32_t year_ = 0;
  int32_t month_ = 0;
  int32_t day_ = 0;
  DateTime now_;
  Ref<GameObject> claimEffect_;
  Ref<GameObject> rewardText_;
  bool cellsClaimed_ = false;
};

}  // namespace cove
