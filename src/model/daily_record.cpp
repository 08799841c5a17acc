// The daily reward's record over the progress store.
#include "model/daily_record.h"

#include "core/island.h"
#include "core/save_keys.h"
#include "engine/scene.h"
#include "model/record_book.h"

namespace cove {

DailyRecord& DailyRecord::Of(Scene& scene) { return RecordBook<DailyRecord>::Of(scene, "", scene.clock()); }

// The name is ignored because the save keys are fixed, so records built on one island share the
// stored date and count, but each has its own claimOpen_.
DailyRecord::DailyRecord(Island& island, const std::string&, LocalClock& clock) : island_(island), clock_(clock) {}

void DailyRecord::Init() {
  claimOpen_ = false;
  const DateTime now = clock_.Now();
  // Only the year differs from today, which is enough for ClaimedOn to fail: 29 February 2024
  // gives 29 February 2023, harmless because the parts are compared as plain numbers.
  island_.InitParameter(SaveKeys::kDailyYear, int32_t{now.Year() - 1});
  island_.InitParameter(SaveKeys::kDailyMonth, int32_t{now.Month()});
  island_.InitParameter(SaveKeys::kDailyDay, int32_t{now.Day()});
  island_.InitParameter(SaveKeys::kDailyDaysARaw, int32_t{0});
}

// An absent key reads as 0, and no real month or day is 0, so ClaimedOn is then false.
int32_t DailyRecord::year() const { return island_.GetParameter(SaveKeys::kDailyYear, int32_t{0}); }
int32_t DailyRecord::month() const { return island_.GetParameter(SaveKeys::kDailyMonth, int32_t{0}); }
int32_t DailyRecord::day() const { return island_.GetParameter(SaveKeys::kDailyDay, int32_t{0}); }

bool DailyRecord::ClaimedOn(const DateTime& now) const {
  return year() == now.Year() && month() == now.Month() && day() == now.Day();
}

void DailyRecord::StampClaimDate(const DateTime& today) {
  // Must come before the writes below, after which ClaimedOn(today) would be true and no payment
  // would open. A repeated stamp leaves an untaken payment open.
  if (!ClaimedOn(today)) claimOpen_ = true;
  island_.SetParameter(SaveKeys::kDailyYear, int32_t{today.Year()});
  island_.SetParameter(SaveKeys::kDailyMonth, int32_t{today.Month()});
  island_.SetParameter(SaveKeys::kDailyDay, int32_t{today.Day()});
}

bool DailyRecord::TakeClaim() {
  const bool open = claimOpen_;
  claimOpen_ = false;
  return open;
}

// The claims of one cycle of seven: 7 once the cycle is complete.
int32_t DailyRecord::daysARaw() const { return island_.GetParameterWithin(SaveKeys::kDailyDaysARaw, 0, kCycle); }
// Stored as given; the range is applied only when daysARaw reads it.
void DailyRecord::SetDaysARaw(int32_t claims) { island_.SetParameter(SaveKeys::kDailyDaysARaw, claims); }

}  // namespace cove
