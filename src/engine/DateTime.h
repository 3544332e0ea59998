#pragma once
// A calendar date and time of day, counted in 100 ns ticks from
// 0001-01-01 00:00:00 (proleptic Gregorian), with a kind that says which
// clock it was read from. The kind is a label only: arithmetic and
// comparisons use the ticks and never convert between zones.
#include <compare>
#include <cstdint>

namespace engine {

enum class DateTimeKind : int { Unspecified = 0, Utc = 1, Local = 2 };

class DateTime {
 public:
  static constexpr int64_t kTicksPerSecond = 10'000'000;
  static constexpr int64_t kTicksPerDay = kTicksPerSecond * 86'400;
  // 9999-12-31 23:59:59.9999999
  static constexpr int64_t kMaxTicks = 3'652'059 * kTicksPerDay - 1;
  // Ticks of 1970-01-01 00:00:00.
  static constexpr int64_t kUnixEpochTicks = 719'162 * kTicksPerDay;

  constexpr DateTime() = default;
  // Throws std::out_of_range for a date or time that does not exist.
  constexpr DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                     DateTimeKind kind = DateTimeKind::Unspecified)
      : ticks_(ToTicks(year, month, day, hour, minute, second)), kind_(kind) {}
  // Throws std::out_of_range outside 0001-01-01 .. 9999-12-31.
  static DateTime FromTicks(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);

  constexpr int64_t Ticks() const { return ticks_; }
  constexpr DateTimeKind Kind() const { return kind_; }
  DateTime WithKind(DateTimeKind kind) const { return FromTicks(ticks_, kind); }

  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;
  int Millisecond() const;
  int TickOfSecond() const;  // 0 .. 9,999,999
  int DayOfWeek() const;     // 0 Sunday .. 6 Saturday
  DateTime Date() const;     // midnight of the same day, same kind

  // Rounded to the nearest tick; throws std::out_of_range when the result
  // leaves the calendar (or the amount is not a number).
  DateTime AddSeconds(double seconds) const;
  DateTime AddDays(double days) const;
  DateTime AddTicks(int64_t ticks) const;
  // this - earlier, in seconds (negative when `earlier` is later).
  double SecondsSince(const DateTime& earlier) const;

  static constexpr bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  }
  static constexpr int DaysInMonth(int year, int month) {
    constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
  }

  friend constexpr bool operator==(const DateTime& a, const DateTime& b) { return a.ticks_ == b.ticks_; }
  friend constexpr std::strong_ordering operator<=>(const DateTime& a, const DateTime& b) {
    return a.ticks_ <=> b.ticks_;
  }

 private:
  static constexpr int64_t ToTicks(int year, int month, int day, int hour, int minute, int second) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
      ThrowOutOfRange();
    const int64_t y = year - 1;
    int64_t days = y * 365 + y / 4 - y / 100 + y / 400;
    for (int m = 1; m < month; ++m) days += DaysInMonth(year, m);
    days += day - 1;
    return days * kTicksPerDay + (hour * 3600LL + minute * 60LL + second) * kTicksPerSecond;
  }
  [[noreturn]] static void ThrowOutOfRange();

  int64_t ticks_ = 0;
  DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace engine
