/*
 * Builds checked UTC dates and turns spans of seconds into short display texts; both texts go
 * through Split, which cuts the span into days, hours, minutes and seconds.
 */
#include "live/EventTime.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

std::optional<engine::DateTime> EventTime::UtcDate(int year, int month, int day) {
  // The month is checked before DaysInMonth is asked about it; 30 February fails on that last test
  // and yields nullopt.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
      day > engine::DateTime::DaysInMonth(year, month))
    return std::nullopt;
  return engine::DateTime(year, month, day, 0, 0, 0, engine::DateTimeKind::Utc);
}

namespace {

struct Parts {
  int64_t days, hours, minutes, seconds;
};

Parts Split(double seconds) {
  // Fractions are dropped, and negative or NaN spans count as 0. 93784 gives 1 day, 2 hours, 3
  // minutes, 4 seconds.
  const int64_t whole = seconds > 0 ? static_cast<int64_t>(std::floor(seconds)) : 0;
  return {whole / 86400, whole / 3600 % 24, whole / 60 % 60, whole % 60};
}

}  // namespace

std::string EventTime::RemainText(double seconds) {
  const Parts p = Split(seconds);
  char text[48];
  // 3599 reads "59m 59s", 3600 reads "00d 01h".
  if (p.days == 0 && p.hours == 0) {
    std::snprintf(text, sizeof text, "%02lldm %02llds", static_cast<long long>(p.minutes),
                  static_cast<long long>(p.seconds));
  } else {
    std::snprintf(text, sizeof text, "%02lldd %02lldh", static_cast<long long>(p.days),
                  static_cast<long long>(p.hours));
  }
  return text;
}

std::string EventTime::ClockText(double seconds) {
  // Days are not shown, so 90000 seconds, which is 25 hours, read as 01:00:00.
  const Parts p = Split(seconds);
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(p.hours),
                static_cast<long long>(p.minutes), static_cast<long long>(p.seconds));
  return text;
}
