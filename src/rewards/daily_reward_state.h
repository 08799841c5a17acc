// DailyRewardState: one day cell of the daily window, with its day and
// reward labels and its three looks (claimed, claimable now, upcoming).
#pragma once

#include <cstdint>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/ui.h"

namespace cove {

class DailyRewardState : public Component {
 public:
  COVE_COMPONENT(DailyRewardState)

  static constexpr int32_t kClaimed = 0;
  static constexpr int32_t kClaimable = 1;
  static constexpr int32_t kUpcoming = 2;

  // Scene configuration.
  int32_t dayNumber = 0;
  int32_t reward = 0;  // lifebuoys paid by this cell
  Ref<Text> dayText;
  Ref<Text> rewardText;
  Ref<GameObject> flag;  // the claimed mark
  Color enable = Color::White();   // upcoming
  Color focused = Color::White();  // claimable now
  Color disable = Color::White();  // claimed
  Ref<Image> image;  // the cell's own image when not configured

  // 0 claimed, 1 claimable now, 2 upcoming; other values change nothing.
  void SetState(int32_t state);

  // Run-time state: the look last applied, -1 before any.
  int32_t state() const { return state_; }

  void Start() override;
  void Describe(Fields& f) const override;

 private:
  int32_t state_ = -1;
};

}  // namespace cove
