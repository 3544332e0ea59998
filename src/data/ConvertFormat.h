#pragma once
// Number, time and colour texts kept from development; nothing in the game
// calls them. It sits with the profile's date-time reader, which the remain
// time uses to read its texts.
#include <chrono>
#include <cstdint>
#include <ratio>
#include <string>

#include "engine/DateTime.h"
#include "engine/Math.h"
#include "foundation/Utils.h"

class ConvertFormat {
 public:
  // A span of time in the date-time's 100 ns ticks.
  using TimeSpan = std::chrono::duration<int64_t, std::ratio<1, engine::DateTime::kTicksPerSecond>>;

  static constexpr engine::DateTime Epoch = Utils::Epoch;  // 1970-01-01 00:00:00 UTC

  // Thousands grouped with the number group separator ("," unless the
  // device's was set), no decimals.
  static std::string ConvertNumberToCurrency(int64_t number);
  // "mm:ss" with the minutes unbounded (6000 -> "100:00").
  static std::string ConvertTimToMS(int sec);
  // "hh:mm:ss" with the hours unbounded.
  static std::string ConvertTimeToHMS(int sec);

  // Whole seconds from Epoch to the reading as given (no zone conversion),
  // truncated toward zero.
  static int64_t ConvertToTimestamp(const engine::DateTime& value);
  // Epoch plus the seconds, as the local clock reads it. Throws
  // std::out_of_range beyond the calendar.
  static engine::DateTime UnixTimeStampToDateTime(double unixTimeStamp);

  // The end time minus the universal time now, when both texts read as
  // date-times; else zero. The start only has to read.
  static TimeSpan GetRemainTime(const std::string& eventStartTime, const std::string& eventEndTime);

  // Channels of 0..255.
  static engine::Color ConvertColor(float r, float g, float b);
  static engine::Color ConvertColor(float r, float g, float b, float a);
};
