/*
 * Splits a tick count into calendar and clock parts and does checked arithmetic on it. Date parts
 * come from the whole days, time parts from the remainder within the day. AddDays goes through
 * AddSeconds to AddTicks and FromTicks, which keep the count between 0 and kMaxTicks; the
 * divisions rely on it never being negative.
 */
#include "engine/DateTime.h"

#include <cmath>
#include <stdexcept>

namespace engine {
namespace {

struct Civil {
  int year, month, day;
};

// Days since 0001-01-01 to year/month/day (civil-from-days on 400-year cycles).
Civil CivilFromDays(int64_t days) {
  // Leap days included: 400 * 365 + 97, 100 * 365 + 24 and 4 * 365 + 1.
  constexpr int64_t kDays400 = 146'097, kDays100 = 36'524, kDays4 = 1'461;
  int64_t n = days;
  const int64_t y400 = n / kDays400;
  n -= y400 * kDays400;
  int64_t y100 = n / kDays100;
  // Day 146,096 is 0400-12-31: 146,096 / 36,524 gives 4, which would name year 401. Capped at 3,
  // it leaves 36,524 days, then 24 four-year spans and 1,460 days; the year cap below leaves day
  // 365 of year 300 + 96 + 3 + 1 = 400.
  if (y100 == 4) y100 = 3;  // last day of a leap century
  n -= y100 * kDays100;
  const int64_t y4 = n / kDays4;
  n -= y4 * kDays4;
  int64_t y1 = n / 365;
  if (y1 == 4) y1 = 3;  // last day of a leap year
  n -= y1 * 365;
  const int year = static_cast<int>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
  // From here n is the day of the year from 0. In a common year 59 loses 31, then 28, and the 0
  // left is March 1.
  int month = 1;
  while (n >= DateTime::DaysInMonth(year, month)) n -= DateTime::DaysInMonth(year, month++);
  return {year, month, static_cast<int>(n) + 1};
}

int64_t TickOfDay(int64_t ticks) { return ticks % DateTime::kTicksPerDay; }

}  // namespace

void DateTime::ThrowOutOfRange() { throw std::out_of_range("date-time out of range"); }

DateTime DateTime::FromTicks(int64_t ticks, DateTimeKind kind) {
  if (ticks < 0 || ticks > kMaxTicks) ThrowOutOfRange();
  DateTime d;
  d.ticks_ = ticks;
  d.kind_ = kind;
  return d;
}

int DateTime::Year() const { return CivilFromDays(ticks_ / kTicksPerDay).year; }
int DateTime::Month() const { return CivilFromDays(ticks_ / kTicksPerDay).month; }
int DateTime::Day() const { return CivilFromDays(ticks_ / kTicksPerDay).day; }
int DateTime::Hour() const { return static_cast<int>(TickOfDay(ticks_) / (3600 * kTicksPerSecond)); }
// Minutes since midnight, then the part within the hour: 13:45 is 825, and 825 % 60 is 45.
int DateTime::Minute() const { return static_cast<int>(TickOfDay(ticks_) / (60 * kTicksPerSecond) % 60); }
int DateTime::Second() const { return static_cast<int>(TickOfDay(ticks_) / kTicksPerSecond % 60); }
int DateTime::Millisecond() const { return static_cast<int>(ticks_ % kTicksPerSecond / 10'000); }
int DateTime::TickOfSecond() const { return static_cast<int>(ticks_ % kTicksPerSecond); }
// 0001-01-01 was a Monday.
int DateTime::DayOfWeek() const { return static_cast<int>((ticks_ / kTicksPerDay + 1) % 7); }
DateTime DateTime::Date() const { return FromTicks(ticks_ - TickOfDay(ticks_), kind_); }

DateTime DateTime::AddTicks(int64_t ticks) const {
  // Compares with the room left instead of adding first, because the sum itself could overflow.
  if ((ticks > 0 && ticks > kMaxTicks - ticks_) || (ticks < 0 && ticks < -ticks_)) ThrowOutOfRange();
  return FromTicks(ticks_ + ticks, kind_);
}

DateTime DateTime::AddSeconds(double seconds) const {
  const double ticks = std::round(seconds * static_cast<double>(kTicksPerSecond));
  // Beyond the calendar's span either way; also catches NaN.
  if (!(std::fabs(ticks) <= static_cast<double>(kMaxTicks))) ThrowOutOfRange();
  // The check above keeps the value within int64_t, outside which this cast would be undefined.
  return AddTicks(static_cast<int64_t>(ticks));
}

DateTime DateTime::AddDays(double days) const { return AddSeconds(days * 86'400.0); }

double DateTime::SecondsSince(const DateTime& earlier) const {
  // The ticks are subtracted as integers, so nothing is rounded until the difference is converted.
  return static_cast<double>(ticks_ - earlier.ticks_) / static_cast<double>(kTicksPerSecond);
}

}  // namespace engine
