#pragma once
// Date and time helpers of the timed events.
#include <optional>
#include <string>

#include "engine/DateTime.h"

class EventTime {
 public:
  // 00:00:00 UTC of the day, or nothing when the day is no date of the year.
  static std::optional<engine::DateTime> UtcDate(int year, int month, int day);
  // Seconds left as "05m 09s" below one hour, else "02d 13h".
  static std::string RemainText(double seconds);
  // A span as "hh:mm:ss" (hours of the day, minutes, seconds, two digits
  // each); a negative span reads as 00:00:00.
  static std::string ClockText(double seconds);
};
