// PolundraTimer: the recurring "POLUNDRA" bonus shower. From `minLevel` on a
// countdown panel runs; when it expires the announcement plays and ten waves
// of random bonuses drop on the opened sea areas, then the countdown starts
// over. A long absence (focus away for more than ten minutes) resets it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/event_manager.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/ui.h"

namespace cove {

class BonusGenerator;
class Island;

class PolundraTimer : public Component {
 public:
  COVE_COMPONENT(PolundraTimer)

  // The countdown after a start, the unlock or a long absence.
  static constexpr int32_t kFirstSeconds = 150;
  static constexpr int32_t kWaves = 10;
  static constexpr double kWaveGap = 0.2;
  static constexpr double kResetMinutes = 10.0;

  // Scene configuration.
  Ref<Text> timer;
  Ref<Image> fill;
  int32_t minLevel = 0;
  int32_t seconds = 0;  // later countdowns, and the fill bar's scale
  Ref<GameObject> pack;     // the countdown panel
  Ref<GameObject> message;  // the announcement, with its "PolundraAnimation"
  std::vector<Ref<BonusGenerator>> bgs;  // sea areas in unlock order

  // The "LevelUp" handler while below `minLevel`.
  void CheckPolundra(const EventArgs&);
  // Whole minutes, ":", seconds padded to two digits (150 gives "2:30").
  static std::string SecondsToTimerString(int32_t seconds);

  // Run-time state.
  const RoutineHandle& timerRoutine() const { return timerRoutine_; }
  // The number the countdown shows, -1 while announcing or showering.
  int32_t countdown() const { return countdown_; }
  // Waves dropped so far in the running shower.
  int32_t wave() const { return wave_; }

  void Start() override;
  void OnApplicationFocus(bool focus) override;
  void Describe(Fields& f) const override;

 private:
  Routine Timer(int32_t t);
  Routine Polundra();
  void RestartTimer(int32_t t);
  Island& Store() const;

  RoutineHandle timerRoutine_;
  int32_t countdown_ = -1;
  int32_t wave_ = 0;
};

}  // namespace cove
