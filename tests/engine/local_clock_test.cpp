// The stored-timestamp text form, spans, date arithmetic and the clocks.
#include "engine/local_clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <optional>
#include <string>

namespace cove {
namespace {

// Builds the dates that the tests start from and compare with. Parts that DateTime::From refuses
// are recorded as a failure naming the date, and the test goes on with a default DateTime instead
// of reading an empty optional. The table of date arithmetic compares stamps, not DateTime values,
// so it also leans on FormatTimestamp being right.
DateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  const auto t = DateTime::From(y, mo, d, h, mi, s);
  EXPECT_TRUE(t.has_value()) << y << "-" << mo << "-" << d;
  return t.value_or(DateTime());
}

TEST(Timestamp, FormatPadsEveryPartButTheYear) {
  EXPECT_EQ(FormatTimestamp(At(2026, 3, 7, 9, 5, 0)), "03/07/2026 09:05:00");
  EXPECT_EQ(FormatTimestamp(At(2026, 12, 31, 23, 59, 59)), "12/31/2026 23:59:59");
  // The year is filled up to four digits as well, 5 becoming 0005; ParseTimestamp refuses a year
  // of two digits.
  EXPECT_EQ(FormatTimestamp(At(5, 1, 1)), "01/01/0005 00:00:00");
  // A fraction of a second is not part of the form.
  EXPECT_EQ(FormatTimestamp(At(2026, 3, 7, 9, 5, 0).AddSeconds(0.75)), "03/07/2026 09:05:00");
}

TEST(Timestamp, ParseReadsWhatFormatWrites) {
  // Besides an ordinary time, the list holds a leap day and both ends of the readable range.
  for (const DateTime& t : {At(2026, 3, 7, 9, 5, 0), At(2024, 2, 29, 23, 59, 59), At(1, 1, 1),
                            At(9999, 12, 31, 23, 59, 59)}) {
    const auto back = ParseTimestamp(FormatTimestamp(t));
    ASSERT_TRUE(back.has_value()) << FormatTimestamp(t);
    EXPECT_EQ(*back, t);
  }
}

// A clock run past year 9999 or before year 1 still writes a stamp that
// reads back: the nearest one there is.
TEST(Timestamp, OutsideTheReadableYearsTheNearestReadableTimeIsWritten) {
  // Half a second after the last second of 9999 is still in range and only loses its fraction; a
  // full second lands in year 10000 and is held at the end. At must accept years such as 0, -3000
  // and 32000 here, so DateTime reaches further than the text form does.
  struct Case {
    DateTime t;
    const char* want;
  } cases[] = {
      {At(9999, 12, 31, 23, 59, 59).AddSeconds(0.5), "12/31/9999 23:59:59"},
      {At(9999, 12, 31, 23, 59, 59).AddSeconds(1), "12/31/9999 23:59:59"},
      {At(10009, 12, 31, 11, 1, 16), "12/31/9999 23:59:59"},
      {At(32000, 6, 1), "12/31/9999 23:59:59"},
      {At(1, 1, 1).AddSeconds(-1), "01/01/0001 00:00:00"},
      {At(0, 6, 15, 12), "01/01/0001 00:00:00"},
      {At(-3000, 1, 1), "01/01/0001 00:00:00"},
  };
  for (const Case& c : cases) {
    const std::string stamp = FormatTimestamp(c.t);
    EXPECT_EQ(stamp, c.want);
    EXPECT_TRUE(ParseTimestamp(stamp).has_value()) << stamp;
  }
}

TEST(Timestamp, ParseTable) {
  // Month, day and time parts may have one or two digits, but the year needs exactly four: 26 and
  // 20266 both fail. The whole text must match, so a space at either end, a sign, a fraction or a
  // missing part gives nullopt. Year 0000 is refused here although DateTime::From takes year 0.
  struct Case {
    const char* text;
    std::optional<DateTime> want;
  };
  const Case cases[] = {
      {"03/07/2026 09:05:00", At(2026, 3, 7, 9, 5, 0)},
      {"3/7/2026 9:5:0", At(2026, 3, 7, 9, 5, 0)},
      {"12/31/2026 23:59:59", At(2026, 12, 31, 23, 59, 59)},
      {"02/29/2024 00:00:00", At(2024, 2, 29, 0, 0, 0)},
      {"", std::nullopt},
      {"garbage", std::nullopt},
      {"02/30/2026 10:00:00", std::nullopt},
      {"02/29/2025 10:00:00", std::nullopt},
      {"13/01/2026 10:00:00", std::nullopt},
      {"00/01/2026 10:00:00", std::nullopt},
      {"01/00/2026 10:00:00", std::nullopt},
      {"01/32/2026 10:00:00", std::nullopt},
      {"01/01/2026 24:00:00", std::nullopt},
      {"01/01/2026 12:60:00", std::nullopt},
      {"01/01/2026 12:00:60", std::nullopt},
      {"01/01/0000 12:00:00", std::nullopt},
      {"01/01/2026 12:00:00 junk", std::nullopt},
      {"01/01/2026 12:00:00 ", std::nullopt},
      {" 01/01/2026 12:00:00", std::nullopt},
      {"01/01/2026 12:00:00.5", std::nullopt},
      {"01/01/26 12:00:00", std::nullopt},
      {"001/01/2026 12:00:00", std::nullopt},
      {"01/01/20266 12:00:00", std::nullopt},
      {"01/01/2026", std::nullopt},
      {"01/01/2026 12:00", std::nullopt},
      {"01-01-2026 12:00:00", std::nullopt},
      {"+1/01/2026 12:00:00", std::nullopt},
      {"2026-03-07T09:05:00", std::nullopt},
  };
  for (const Case& c : cases) {
    // The quotes make leading and trailing spaces visible in a failure message.
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    EXPECT_EQ(ParseTimestamp(c.text), c.want);
  }
}

// 2026 is no leap year, while 2000 is one because it divides by 400.
TEST(DateTime, FromRejectsImpossibleDatesAndTimes) {
  EXPECT_FALSE(DateTime::From(2026, 2, 29).has_value());
  EXPECT_FALSE(DateTime::From(2026, 4, 31).has_value());
  EXPECT_FALSE(DateTime::From(2026, 0, 1).has_value());
  EXPECT_FALSE(DateTime::From(2026, 1, 1, 24).has_value());
  EXPECT_FALSE(DateTime::From(2026, 1, 1, 0, -1).has_value());
  EXPECT_TRUE(DateTime::From(2000, 2, 29).has_value());
}

TEST(TimeSpan, PartsCarryTheSignOfTheSpan) {
  // Each part is cut toward zero after the larger ones are taken out. For 93784 seconds: 1 day
  // leaves 7384, 2 hours leave 184, 3 minutes leave 4. Days is the largest part, so 400 days stay
  // 400. At -0.5 every part is 0, and only TotalSeconds still shows the sign.
  struct Case {
    double seconds;
    int64_t days;
    int32_t hours, minutes, secs;
  };
  const Case cases[] = {
      {86400 + 2 * 3600 + 3 * 60 + 4, 1, 2, 3, 4},
      {-(86400 + 2 * 3600 + 3 * 60 + 4), -1, -2, -3, -4},
      {3 * 3600 + 59.9, 0, 3, 0, 59},
      {-0.5, 0, 0, 0, 0},
      {400 * 86400.0 + 23 * 3600, 400, 23, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    const TimeSpan s = TimeSpan::FromSeconds(c.seconds);
    EXPECT_EQ(s.Days(), c.days);
    EXPECT_EQ(s.Hours(), c.hours);
    EXPECT_EQ(s.Minutes(), c.minutes);
    EXPECT_EQ(s.Seconds(), c.secs);
    EXPECT_DOUBLE_EQ(s.TotalSeconds(), c.seconds);
  }
  // The later time is subtracted from the earlier one, giving minus 1 day 2:03:04. Hours() is the
  // -2 left beside the day, while TotalHours() is the whole span, about -26.05.
  const TimeSpan back = At(2026, 3, 7) - At(2026, 3, 8, 2, 3, 4);
  EXPECT_EQ(back.Days(), -1);
  EXPECT_EQ(back.Hours(), -2);
  EXPECT_DOUBLE_EQ(back.TotalHours(), -26.0 - 3.0 / 60 - 4.0 / 3600);
  EXPECT_DOUBLE_EQ((At(2026, 3, 8) - At(2026, 3, 7)).TotalDays(), 1.0);
  EXPECT_DOUBLE_EQ((At(2026, 3, 7, 0, 1) - At(2026, 3, 7)).TotalMinutes(), 1.0);
}

TEST(DateTime, AddCrossesMonthYearAndLeapDay) {
  struct Case {
    // A pointer to the member function lets one table drive all four Add methods, which take
    // fractions and negative amounts alike. From 2023-02-28, 365 days reach only 2024-02-28, since
    // that year's leap day comes after it.
    DateTime (DateTime::*add)(double) const;
    DateTime start;
    double amount;
    const char* want;
  };
  const Case cases[] = {
      {&DateTime::AddDays, At(2025, 12, 31, 23), 1, "01/01/2026 23:00:00"},
      {&DateTime::AddDays, At(2023, 2, 28), 365, "02/28/2024 00:00:00"},
      {&DateTime::AddDays, At(2024, 2, 28), 1, "02/29/2024 00:00:00"},
      {&DateTime::AddDays, At(2025, 2, 28), 1, "03/01/2025 00:00:00"},
      {&DateTime::AddDays, At(2026, 3, 7), 0.5, "03/07/2026 12:00:00"},
      {&DateTime::AddDays, At(2026, 1, 1), -1, "12/31/2025 00:00:00"},
      {&DateTime::AddHours, At(2024, 2, 28, 23, 30), 1, "02/29/2024 00:30:00"},
      {&DateTime::AddHours, At(2025, 3, 1), -24, "02/28/2025 00:00:00"},
      {&DateTime::AddMinutes, At(2024, 3, 1), -1, "02/29/2024 23:59:00"},
      {&DateTime::AddMinutes, At(2026, 1, 31, 23, 30), 90, "02/01/2026 01:00:00"},
      {&DateTime::AddSeconds, At(2026, 12, 31, 23, 59, 59), 1, "01/01/2027 00:00:00"},
      {&DateTime::AddSeconds, At(2026, 3, 7), -1, "03/06/2026 23:59:59"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(FormatTimestamp(c.start) + " + " + std::to_string(c.amount));
    // The parentheses around the member pointer expression are required, because a call binds
    // tighter than .* does.
    EXPECT_EQ(FormatTimestamp((c.start.*c.add)(c.amount)), c.want);
  }
  EXPECT_EQ(At(2026, 3, 7).Add(TimeSpan::FromSeconds(-1)), At(2026, 3, 6, 23, 59, 59));
}

TEST(DateTime, DateIsMidnightOfTheSameDay) {
  // The quarter second checks that Date() drops the fraction too; otherwise the exact comparison
  // with midnight would fail.
  const DateTime t = At(2026, 3, 7, 9, 5, 7).AddSeconds(0.25);
  EXPECT_EQ(t.Date(), At(2026, 3, 7));
  EXPECT_EQ(t.Year(), 2026);
  EXPECT_EQ(t.Month(), 3);
  EXPECT_EQ(t.Day(), 7);
  EXPECT_EQ(t.Hour(), 9);
  EXPECT_EQ(t.Minute(), 5);
  EXPECT_EQ(t.Second(), 7);
}

TEST(FakeClock, MovesOnlyWhenTold) {
  FakeClock clock(At(2026, 3, 7));
  EXPECT_EQ(clock.Now(), At(2026, 3, 7));
  clock.AdvanceSeconds(90);
  clock.Advance(TimeSpan::FromSeconds(86400));
  // 90 seconds and then one day add up to March 8, 00:01:30. Set, below, may also move the clock
  // back.
  EXPECT_EQ(clock.Now(), At(2026, 3, 8, 0, 1, 30));
  clock.Set(At(2020, 1, 1));
  EXPECT_EQ(clock.Now(), At(2020, 1, 1));
}

TEST(SystemClock, GivesLocalTime) {
  // Local time is UTC shifted by the zone's offset at this moment.
  const std::time_t t = std::time(nullptr);
  std::tm lt{};
  localtime_r(&t, &lt);
  // The UTC seconds are scaled to the microseconds that DateTime counts in, then shifted by
  // tm_gmtoff, the zone's seconds east of UTC.
  const DateTime utc{DateTime::Point(
      std::chrono::microseconds(static_cast<int64_t>(t) * 1'000'000))};
  const DateTime expected = utc.AddSeconds(static_cast<double>(lt.tm_gmtoff));
  // The expected time was read first and in whole seconds, so the clock normally comes out a
  // little ahead; the margin allows for that. On a machine set to UTC the offset is 0, and this
  // test cannot tell local time from UTC.
  const double off = (SystemClock().Now() - expected).TotalSeconds();
  EXPECT_GT(off, -5.0);
  EXPECT_LT(off, 5.0);
}

}  // namespace
}  // namespace cove
