// Local date and time, the stored-timestamp text form and its strict parser.
#include "engine/local_clock.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace cove {

namespace {

using std::chrono::microseconds;

// Does date and time arithmetic on whole microseconds, with calendar fields worked out only when
// asked for. TimeSpan divides its count by the units below, while DateTime splits a local time
// point into a day and a time of day. Text goes out through FormatTimestamp and comes back through
// ParseTimestamp, which hands the fields to DateTime::From for the calendar check. SystemClock
// builds the same kind of point from the system's local time.
constexpr int64_t kUsPerSecond = 1'000'000;
constexpr int64_t kUsPerMinute = 60 * kUsPerSecond;
constexpr int64_t kUsPerHour = 60 * kUsPerMinute;
constexpr int64_t kUsPerDay = 24 * kUsPerHour;

// Rounds to the nearest microsecond, so 1.5 minutes becomes 90,000,000. The product must fit in 64
// bits, as llround gives no defined value beyond that.
microseconds Scaled(double amount, int64_t unitUs) {
  return microseconds(std::llround(amount * static_cast<double>(unitUs)));
}

struct Civil {
  std::chrono::year_month_day ymd;
  std::chrono::hh_mm_ss<microseconds> hms;
};

Civil Split(DateTime::Point p) {
  // Floor, not truncation, keeps the time of day non-negative before 1970: one hour before the
  // epoch is day -1 at 23:00, where truncation would give day 0 at minus one hour.
  const auto day = std::chrono::floor<std::chrono::days>(p);
  return {std::chrono::year_month_day(day), std::chrono::hh_mm_ss<microseconds>(p - day)};
}

// Reads minDigits to maxDigits decimal digits at pos and moves pos past them.
std::optional<int> ReadNumber(std::string_view text, size_t& pos, size_t minDigits,
                              size_t maxDigits) {
  size_t n = 0;
  int value = 0;
  // Stops at maxDigits and leaves further digits unread, so "123/" read with a limit of 2 yields
  // 12 and the following Expect then fails on the 3. The small limits used here also keep value
  // far from overflow.
  while (pos + n < text.size() && n < maxDigits && text[pos + n] >= '0' &&
         text[pos + n] <= '9') {
    value = value * 10 + (text[pos + n] - '0');
    ++n;
  }
  // On failure pos stays where it was.
  if (n < minDigits) return std::nullopt;
  pos += n;
  return value;
}

bool Expect(std::string_view text, size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}

}  // namespace

TimeSpan TimeSpan::FromSeconds(double s) { return TimeSpan(Scaled(s, kUsPerSecond)); }

// Integer division truncates toward zero, which gives every part the span's sign.
int64_t TimeSpan::Days() const { return us_.count() / kUsPerDay; }
// The remainder keeps the sign as well: a span of -90 minutes has Hours -1 and Minutes -30, while
// TotalHours gives -1.5.
int32_t TimeSpan::Hours() const { return static_cast<int32_t>(us_.count() / kUsPerHour % 24); }
int32_t TimeSpan::Minutes() const {
  return static_cast<int32_t>(us_.count() / kUsPerMinute % 60);
}
int32_t TimeSpan::Seconds() const {
  return static_cast<int32_t>(us_.count() / kUsPerSecond % 60);
}
// The Total methods express the whole span in one unit, fractions included, where the methods
// above give one part of it.
double TimeSpan::TotalSeconds() const {
  return static_cast<double>(us_.count()) / static_cast<double>(kUsPerSecond);
}
double TimeSpan::TotalMinutes() const {
  return static_cast<double>(us_.count()) / static_cast<double>(kUsPerMinute);
}
double TimeSpan::TotalHours() const {
  return static_cast<double>(us_.count()) / static_cast<double>(kUsPerHour);
}
double TimeSpan::TotalDays() const {
  return static_cast<double>(us_.count()) / static_cast<double>(kUsPerDay);
}

std::optional<DateTime> DateTime::From(int year, int month, int day, int hour, int minute,
                                       int second) {
  using namespace std::chrono;
  // Checked before the casts below: chrono's month and day hold only small unsigned values, so a
  // negative or large number might not survive to be caught by ok().
  if (month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
  const year_month_day ymd{std::chrono::year(year),
                           std::chrono::month(static_cast<unsigned>(month)),
                           std::chrono::day(static_cast<unsigned>(day))};
  // Catches days the month lacks, such as 31 April or 29 February 2023.
  if (!ymd.ok()) return std::nullopt;
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
    return std::nullopt;
  }
  return DateTime(Point(local_days(ymd)) + hours(hour) + minutes(minute) + seconds(second));
}

int DateTime::Year() const { return static_cast<int>(Split(p_).ymd.year()); }
int DateTime::Month() const {
  return static_cast<int>(static_cast<unsigned>(Split(p_).ymd.month()));
}
int DateTime::Day() const { return static_cast<int>(static_cast<unsigned>(Split(p_).ymd.day())); }
int DateTime::Hour() const { return static_cast<int>(Split(p_).hms.hours().count()); }
int DateTime::Minute() const { return static_cast<int>(Split(p_).hms.minutes().count()); }
// Drops the microseconds, which the point itself still holds.
int DateTime::Second() const { return static_cast<int>(Split(p_).hms.seconds().count()); }

DateTime DateTime::Date() const {
  // Midnight at the start of the same day, also for times before 1970.
  return DateTime(Point(std::chrono::floor<std::chrono::days>(p_)));
}

// A day is a flat 24 hours of local time, so adding 1 keeps the time of day even across a
// daylight-saving change.
DateTime DateTime::AddDays(double d) const { return DateTime(p_ + Scaled(d, kUsPerDay)); }
DateTime DateTime::AddHours(double h) const { return DateTime(p_ + Scaled(h, kUsPerHour)); }
DateTime DateTime::AddMinutes(double m) const { return DateTime(p_ + Scaled(m, kUsPerMinute)); }
DateTime DateTime::AddSeconds(double s) const { return DateTime(p_ + Scaled(s, kUsPerSecond)); }

DateTime WithinStampYears(const DateTime& t) {
  static const DateTime first = *DateTime::From(1, 1, 1);
  // The upper bound is a whole second, so even 23:59:59.5 on the last day is pulled back to it.
  static const DateTime last = *DateTime::From(9999, 12, 31, 23, 59, 59);
  return std::clamp(t, first, last);
}

std::string FormatTimestamp(const DateTime& t) {
  // A clock outside the years a stamp can hold (1 to 9999) is written as the
  // nearest time that reads back: a stamp nothing can read would stall
  // whatever is measured from it.
  const Civil c = Split(WithinStampYears(t).Raw());
  char buf[40];
  // Month comes first: 5 March 2024 is written as "03/05/2024 07:08:09". The fraction of a second
  // is lost, so a time read back may be up to a second earlier.
  std::snprintf(buf, sizeof buf, "%02u/%02u/%04d %02d:%02d:%02d",
                static_cast<unsigned>(c.ymd.month()), static_cast<unsigned>(c.ymd.day()),
                static_cast<int>(c.ymd.year()), static_cast<int>(c.hms.hours().count()),
                static_cast<int>(c.hms.minutes().count()),
                static_cast<int>(c.hms.seconds().count()));
  return buf;
}

// Strict on purpose: the writer is our own FormatTimestamp, so anything else in a
// stored timestamp is damage, and the caller skips what needed it.
std::optional<DateTime> ParseTimestamp(std::string_view text) {
  size_t pos = 0;
  const auto month = ReadNumber(text, pos, 1, 2);
  if (!month || !Expect(text, pos, '/')) return std::nullopt;
  const auto day = ReadNumber(text, pos, 1, 2);
  if (!day || !Expect(text, pos, '/')) return std::nullopt;
  // Exactly four digits, matching the zero-padded year the writer produces; a short year such as
  // "24" is refused.
  const auto year = ReadNumber(text, pos, 4, 4);
  if (!year || *year < 1 || !Expect(text, pos, ' ')) return std::nullopt;
  const auto hour = ReadNumber(text, pos, 1, 2);
  if (!hour || !Expect(text, pos, ':')) return std::nullopt;
  const auto minute = ReadNumber(text, pos, 1, 2);
  if (!minute || !Expect(text, pos, ':')) return std::nullopt;
  const auto second = ReadNumber(text, pos, 1, 2);
  // Text left after the seconds, even one space, makes the whole stamp invalid.
  if (!second || pos != text.size()) return std::nullopt;
  // So far only digit counts and the lowest year were checked; a month of 13 or an hour of 25 gets
  // this far and is refused by From.
  return DateTime::From(*year, *month, *day, *hour, *minute, *second);
}

DateTime SystemClock::Now() const {
  using namespace std::chrono;
  const auto now = time_point_cast<microseconds>(system_clock::now());
  // Time zone conversion works on whole seconds, so the fraction is set aside here and added back
  // at the end. Floor keeps that fraction between 0 and 1 second.
  const auto whole = floor<seconds>(now);
  const std::time_t t = system_clock::to_time_t(whole);
  std::tm lt{};
  localtime_r(&t, &lt);
  // tm counts years from 1900 and months from 0, hence the two offsets.
  const local_days day{std::chrono::year(lt.tm_year + 1900) /
                       std::chrono::month(static_cast<unsigned>(lt.tm_mon + 1)) /
                       std::chrono::day(static_cast<unsigned>(lt.tm_mday))};
  // The result follows the wall clock, so it can step back when daylight saving ends or the system
  // time is changed.
  return DateTime(DateTime::Point(day) + hours(lt.tm_hour) + minutes(lt.tm_min) +
                  seconds(lt.tm_sec) + (now - whole));
}

}  // namespace cove
