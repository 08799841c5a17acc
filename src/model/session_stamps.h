// SessionStamps: the two moments a session leaves in the save, as local
// date-times in the stored timestamp form. "QuitTime" is the player's last
// activity (a raid coin caught, an offline reward booked): the offline reward
// and the lifebuoys measure the time away from it. "PauseTime" is when the app
// last lost focus: the "POLUNDRA" timer starts over after a long one.
#pragma once

#include <optional>
#include <string>

#include "engine/local_clock.h"

namespace cove {

class Island;
class Scene;

class SessionStamps {
 public:
  explicit SessionStamps(Scene& scene);
  static SessionStamps& Of(Scene& scene);

  // The stamp; none when it was never written or cannot be read.
  std::optional<DateTime> QuitTime() const;
  void StampQuitTime(const DateTime& at);
  // Writes `now` only when there is no stamp yet (a first start).
  void KeepQuitTime(const DateTime& now);
  bool HasQuitTime() const;
  // The stamp as a time; one nothing can read is replaced by `now` (logged)
  // and `now` is returned, so a bad stamp never stalls what is measured.
  DateTime QuitTimeOrNow(const DateTime& now);

  std::optional<DateTime> PauseTime() const;
  void StampPauseTime(const DateTime& at);
  void KeepPauseTime(const DateTime& now);
  DateTime PauseTimeOrNow(const DateTime& now);

 private:
  Scene& scene_;
  Island& island_;
};

}  // namespace cove
