// DailyWindowController: the daily reward window. It shows the seven day
// cells of the cycle, the claim button while a reward waits or the time left
// to local midnight, and pays the waiting cell's lifebuoys on a claim. The
// claim date and the cycle live in the daily record (model/daily_record.h).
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
  // The claim effect is drawn in the interface's own units: at its template's size.
  Vec3 effectScale{1, 1, 1};
  Ref<Text> timer;
  std::vector<Ref<LifebuoyManager>> lifebuoys;

  // Pays the waiting cell and moves the cycle on. The claim control calls the
  // daily button's UpdateTime first, then this; a claim that UpdateTime did
  // not open (a second tap the same day) pays nothing.
  void Claim();
  // Shows the claim effect and the "+reward" label on the cell and adds its
  // lifebuoys to every shown counter.
  void TakeReward(DailyRewardState& cell);
  // Cells before the cycle index are claimed; the one at it is claimable
  // unless today is claimed; the rest are upcoming.
  void UpdateRewardState(bool claimed);
  // The index of the next cell: the claims of the cycle, and on a waiting
  // day after a full cycle, the first cell again.
  int32_t DayIndex(bool claimed) const;

  static std::string SecondsToTime(int32_t seconds);

  // The cycle index as the window shows it.
  int32_t dailyDaysARaw() const { return DayIndex(cellsClaimed_); }

  // Run-time state.
  const DateTime& now() const { return now_; }
  GameObject* claimEffect() const { return claimEffect_.get(); }
  GameObject* rewardText() const { return rewardText_.get(); }
  // True when the cells last drawn show today as claimed.
  bool cellsClaimed() const { return cellsClaimed_; }

  void OnEnable() override;
  void Update() override;
  void Describe(Fields& f) const override;

 private:
  bool ClaimedToday() const;
  DailyRewardState* Cell(int32_t index) const;

  DateTime now_;
  Ref<GameObject> claimEffect_;
  Ref<GameObject> rewardText_;
  bool cellsClaimed_ = false;
};

}  // namespace cove
