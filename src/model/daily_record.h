// DailyRecord: the daily reward as saved: the date of the last claim and the
// claims made in the current cycle of seven, the index of the next cell.
// A claim is two steps of one action, as the claim control makes them:
// stamping today's date, then paying the cell. Stamping a date other than
// the one stored opens one payment; paying takes it. So a second tap on the
// same day, or a payment asked for without the stamp, pays nothing.
#pragma once

#include <cstdint>
#include <string>

#include "engine/local_clock.h"

namespace cove {

class Island;
class LocalClock;
class Scene;

class DailyRecord {
 public:
  static DailyRecord& Of(Scene& scene);

  DailyRecord(Island& island, const std::string& name, LocalClock& clock);
  // Creates the keys a new save lacks: a claim date a year before today, so
  // that a fresh game has a reward waiting, and no claim in the cycle.
  void Init();

  int32_t year() const;
  int32_t month() const;
  int32_t day() const;
  // The stored claim date is the date of `now`.
  bool ClaimedOn(const DateTime& now) const;
  // Stores the date of `today` as the claim date.
  void StampClaimDate(const DateTime& today);
  // Takes the payment the last stamp opened; false when there is none.
  bool TakeClaim();

  static constexpr int32_t kCycle = 7;
  // Between 0 and kCycle, whatever the save holds.
  int32_t daysARaw() const;
  void SetDaysARaw(int32_t claims);

 private:
  Island& island_;
  LocalClock& clock_;
  bool claimOpen_ = false;
};

}  // namespace cove
