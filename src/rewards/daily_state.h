// DailyState: the daily button on the main screen. It pulses with its badge
// while a daily reward waits and otherwise counts down to local midnight;
// UpdateTime records today as the claim date (model/daily_record.h). Also the
// time helpers the daily window shares with it.
#pragma once

#include <cstdint>
#include <string>

#include "engine/animation.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/local_clock.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/ui.h"

namespace cove {

class DailyState : public Component {
 public:
  COVE_COMPONENT(DailyState)

  // Scene configuration.
  Ref<Text> title;
  Color disable = Color::White();  // claimed today
  Color enable = Color::White();   // a reward waits
  std::string enableText;
  Ref<GameObject> flag;

  // Stores today's local date as the claim date.
  void UpdateTime();

  // "h:mm:ss", hours unpadded (3725 gives "1:02:05").
  static std::string SecondsToTime(int32_t seconds);
  // Seconds from `now` to the next local midnight: 1 to 86400.
  static int32_t SecondsToMidnight(const DateTime& now);

  // Run-time state.
  Image* image() const { return image_.get(); }
  Button* button() const { return button_.get(); }
  const DateTime& now() const { return now_; }

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void Describe(Fields& f) const override;

 private:
  Ref<Image> image_;
  Ref<Button> button_;
  Ref<Animation> pulse_;   // found once: asked every frame
  long long shownSeconds_ = -1;  // the countdown the title shows, and its text
  std::string shownText_;
  DateTime now_;
};

}  // namespace cove
