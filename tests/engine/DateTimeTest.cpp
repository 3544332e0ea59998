/*
 * Pins down date values stored as a count of 100-nanosecond ticks, and the static clock that hands
 * them out. The date tests go from calendar fields to ticks and back, then past both ends of the
 * range. The clock tests switch one shared clock between system, shifted and fixed time. That
 * state outlives a test, so each clock test selects its own mode first and ends on the system
 * clock.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "engine/Clock.h"
#include "engine/DateTime.h"

using engine::Clock;
using engine::DateTime;
using engine::DateTimeKind;

TEST(DateTimeTest, ComponentsRoundTripThroughTicks) {
  struct Case {
    int y, mo, d, h, mi, s, dayOfWeek;
  };
  // Weekdays count with Monday as 1: 1 January 1970 was a Thursday, hence 4. The rows include both
  // ends of the range and a leap day in a century year.
  for (const Case& c : std::vector<Case>{{1, 1, 1, 0, 0, 0, 1},
                                         {1970, 1, 1, 0, 0, 0, 4},
                                         {2000, 2, 29, 23, 59, 59, 2},
                                         {2024, 12, 31, 12, 30, 5, 2},
                                         {9999, 12, 31, 23, 59, 59, 5}}) {
    const DateTime t(c.y, c.mo, c.d, c.h, c.mi, c.s);
    EXPECT_EQ(t.Year(), c.y);
    EXPECT_EQ(t.Month(), c.mo);
    EXPECT_EQ(t.Day(), c.d);
    EXPECT_EQ(t.Hour(), c.h);
    EXPECT_EQ(t.Minute(), c.mi);
    EXPECT_EQ(t.Second(), c.s);
    EXPECT_EQ(t.DayOfWeek(), c.dayOfWeek) << c.y;
    EXPECT_EQ(DateTime::FromTicks(t.Ticks()), t);
  }
  EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::kUnixEpochTicks);
  // 719,162 days lie between 1 January of year 1 and 1970; times 864,000,000,000 ticks a day, that
  // gives this number.
  EXPECT_EQ(DateTime::kUnixEpochTicks, 621'355'968'000'000'000);
  // A second has 10,000,000 ticks, so 9,999,999 more reach the last tick before year 10000.
  EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59).AddTicks(9'999'999).Ticks(), DateTime::kMaxTicks);
}

TEST(DateTimeTest, ImpossibleDatesAndOverflowsThrow) {
  EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
  // 1900 divides by 100 but not by 400, so it has no 29 February, while 2000 above has one.
  EXPECT_THROW(DateTime(1900, 2, 29), std::out_of_range);
  EXPECT_THROW(DateTime(2024, 13, 1), std::out_of_range);
  EXPECT_THROW(DateTime(0, 1, 1), std::out_of_range);
  EXPECT_THROW(DateTime(2024, 1, 1, 24, 0, 0), std::out_of_range);
  EXPECT_THROW(DateTime(9999, 12, 31).AddDays(1), std::out_of_range);
  EXPECT_THROW(DateTime(1, 1, 1).AddSeconds(-1), std::out_of_range);
  // NaN compares false with both limits, so a plain "below or above" range check would let it
  // through.
  EXPECT_THROW(DateTime().AddSeconds(std::nan("")), std::out_of_range);
  EXPECT_THROW(DateTime::FromTicks(-1), std::out_of_range);
}

TEST(DateTimeTest, ArithmeticAndComparisonUseTicksOnly) {
  const DateTime t(2023, 12, 31, 23, 59, 30, DateTimeKind::Local);
  // 23:59:30 plus 45.25 seconds carries through minute, hour, day and year to 00:00:15.250. A
  // quarter is exact in binary, so no rounding blurs the result.
  const DateTime later = t.AddSeconds(45.25);
  EXPECT_EQ(later.Year(), 2024);
  EXPECT_EQ(later.Second(), 15);
  EXPECT_EQ(later.Millisecond(), 250);
  EXPECT_EQ(later.Kind(), DateTimeKind::Local);
  EXPECT_DOUBLE_EQ(later.SecondsSince(t), 45.25);
  EXPECT_DOUBLE_EQ(t.SecondsSince(later), -45.25);
  EXPECT_EQ(t.AddDays(1).Date(), DateTime(2024, 1, 1));
  EXPECT_LT(t, later);
  EXPECT_EQ(t, t.WithKind(DateTimeKind::Utc));  // the kind is only a label
}

TEST(ClockTest, FixedClockGivesUniversalAndLocalReadings) {
  // The fixed moment is universal time; the second argument is the local offset in seconds, so
  // 01:30 reads as 10:30 locally.
  Clock::SetFixed(DateTime(2024, 3, 10, 1, 30, 0), 9 * 3600);
  EXPECT_TRUE(Clock::IsFixed());
  EXPECT_EQ(Clock::UtcNow(), DateTime(2024, 3, 10, 1, 30, 0));
  EXPECT_EQ(Clock::UtcNow().Kind(), DateTimeKind::Utc);
  EXPECT_EQ(Clock::Now(), DateTime(2024, 3, 10, 10, 30, 0));
  EXPECT_EQ(Clock::Now().Kind(), DateTimeKind::Local);
  EXPECT_EQ(Clock::UtcOffsetSeconds(), 9 * 3600);
  Clock::Advance(86400);
  EXPECT_EQ(Clock::Now(), DateTime(2024, 3, 11, 10, 30, 0));
  Clock::UseSystem();
  EXPECT_FALSE(Clock::IsFixed());
}

TEST(ClockTest, SystemClockFollowsTheSystem) {
  Clock::UseSystem();
  const auto system = std::chrono::duration_cast<std::chrono::seconds>(
                          std::chrono::system_clock::now().time_since_epoch())
                          .count();
  const DateTime utc = Clock::UtcNow();
  // The two clocks are read one after the other and the system value is cut to whole seconds,
  // hence the tolerance.
  EXPECT_NEAR(utc.SecondsSince(DateTime(1970, 1, 1)), static_cast<double>(system), 5.0);
  const double offset = Clock::Now().SecondsSince(Clock::UtcNow());
  EXPECT_NEAR(offset, static_cast<double>(Clock::UtcOffsetSeconds()), 5.0);
}

// A debug run shifts the system clock: it runs on from the shifted moment,
// a fixed clock stands above it, and going back to the system unshifts it.
TEST(ClockTest, AShiftedClockRunsOnFromTheShiftedMoment) {
  Clock::UseSystem();
  const DateTime before = Clock::UtcNow();
  Clock::SetShift(40 * 86400.0);
  EXPECT_NEAR(Clock::UtcNow().SecondsSince(before), 40 * 86400.0, 5.0);
  EXPECT_NEAR(Clock::Now().SecondsSince(Clock::UtcNow()), static_cast<double>(Clock::UtcOffsetSeconds()), 5.0);
  Clock::SetFixed(DateTime(2024, 3, 10, 1, 30, 0));
  EXPECT_EQ(Clock::UtcNow(), DateTime(2024, 3, 10, 1, 30, 0));
  Clock::UseSystem();
  // Had the shift survived under the fixed clock, this difference would be 3,456,000 seconds.
  EXPECT_NEAR(Clock::UtcNow().SecondsSince(before), 0.0, 5.0);
}
