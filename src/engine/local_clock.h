// Local date and time: the device's wall clock in local time, with the
// invariant text form used for stored timestamps ("MM/dd/yyyy HH:mm:ss").
#pragma once

#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cove {

// A span between two local times, taken apart the way a player reads it:
// days, hours (0-23), minutes, seconds; every part negative for a negative span.
class TimeSpan {
 public:
  TimeSpan() = default;
  explicit TimeSpan(std::chrono::microseconds us) : us_(us) {}
  static TimeSpan FromSeconds(double s);

  int64_t Days() const;
  int32_t Hours() const;
  int32_t Minutes() const;
  int32_t Seconds() const;
  double TotalSeconds() const;
  double TotalMinutes() const;
  double TotalHours() const;
  double TotalDays() const;
  std::chrono::microseconds Count() const { return us_; }

  // Spelled out on the counts: not every standard library orders durations with <=>.
  friend bool operator==(const TimeSpan&, const TimeSpan&) = default;
  friend std::strong_ordering operator<=>(const TimeSpan& a, const TimeSpan& b) {
    return a.us_.count() <=> b.us_.count();
  }

 private:
  std::chrono::microseconds us_{0};
};

// A local (zone-less) date and time with microsecond resolution.
class DateTime {
 public:
  using Point = std::chrono::local_time<std::chrono::microseconds>;

  DateTime() = default;
  explicit DateTime(Point p) : p_(p) {}
  // Returns no value for an impossible date or time (month 13, 31 February...).
  static std::optional<DateTime> From(int year, int month, int day, int hour = 0,
                                      int minute = 0, int second = 0);

  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;
  // Midnight at the start of this date.
  DateTime Date() const;

  DateTime AddDays(double d) const;
  DateTime AddHours(double h) const;
  DateTime AddMinutes(double m) const;
  DateTime AddSeconds(double s) const;
  DateTime Add(TimeSpan s) const { return DateTime(p_ + s.Count()); }

  Point Raw() const { return p_; }

  friend TimeSpan operator-(const DateTime& a, const DateTime& b) {
    return TimeSpan(a.p_ - b.p_);
  }
  friend bool operator==(const DateTime&, const DateTime&) = default;
  friend std::strong_ordering operator<=>(const DateTime& a, const DateTime& b) {
    return a.p_.time_since_epoch().count() <=> b.p_.time_since_epoch().count();
  }

 private:
  Point p_{};
};

// The stored-timestamp form: month/day/four-digit year, a space, 24-hour
// hours:minutes:seconds, each part but the year two digits ("03/07/2026 09:05:00").
// A time before year 1 or after year 9999 is written as the first or last second
// of that range, so every stamp written reads back.
std::string FormatTimestamp(const DateTime& t);
// Reads the stored-timestamp form back. One- or two-digit month, day, hour,
// minute and second are accepted; anything else (or an impossible date) gives
// no value.
std::optional<DateTime> ParseTimestamp(std::string_view text);

class LocalClock {
 public:
  virtual ~LocalClock() = default;
  virtual DateTime Now() const = 0;
};

// The device's real local time.
class SystemClock final : public LocalClock {
 public:
  DateTime Now() const override;
};

// A clock that moves only when told to: tests and the driver use it.
// The years a stored stamp can hold: 1 to 9999. A clock kept inside them
// never runs past what its stamps can say, so no span measured from one
// grows without end (an offer made again at every start), and no sum of
// moves overflows.
DateTime WithinStampYears(const DateTime& t);

class FakeClock final : public LocalClock {
 public:
  explicit FakeClock(DateTime start) : now_(WithinStampYears(start)) {}
  DateTime Now() const override { return now_; }
  void Set(DateTime t) { now_ = WithinStampYears(t); }
  void Advance(TimeSpan s) { now_ = WithinStampYears(now_.Add(s)); }
  void AdvanceSeconds(double s) { now_ = WithinStampYears(now_.AddSeconds(s)); }

 private:
  DateTime now_;
};

}  // namespace cove
