/*
 * Formats numbers and durations as text, converts between date-times and Unix seconds, and scales
 * colour channels. The functions keep no state; the two that depend on the present moment or zone
 * ask the engine clock.
 */
#include "data/ConvertFormat.h"

#include "data/DateTimeText.h"
#include "engine/Clock.h"

namespace {

// At least two digits, the sign in front ("-05").
std::string Pad2(int value) {
  const bool negative = value < 0;
  // Widened to 64 bits before the sign is turned, since the lowest int has no positive counterpart
  // in 32 bits.
  std::string digits = std::to_string(negative ? -static_cast<int64_t>(value) : static_cast<int64_t>(value));
  if (digits.size() < 2) digits.insert(0, 1, '0');
  return negative ? "-" + digits : digits;
}

}  // namespace

std::string ConvertFormat::ConvertNumberToCurrency(int64_t number) { return Utils::GetCurrencyNumberString(number); }

std::string ConvertFormat::ConvertTimToMS(int sec) { return Pad2(sec / 60) + ":" + Pad2(sec % 60); }

std::string ConvertFormat::ConvertTimeToHMS(int sec) {
  // For 3725 the hours are 1, the remaining 125 seconds give 2 minutes, and 5 seconds are left:
  // "01:02:05".
  return Pad2(sec / 3600) + ":" + Pad2(sec % 3600 / 60) + ":" + Pad2(sec % 60);
}

int64_t ConvertFormat::ConvertToTimestamp(const engine::DateTime& value) {
  // Integer division of the ticks truncates toward zero, as the seconds should.
  return (value.Ticks() - Epoch.Ticks()) / engine::DateTime::kTicksPerSecond;
}

engine::DateTime ConvertFormat::UnixTimeStampToDateTime(double unixTimeStamp) {
  const engine::DateTime utc = Epoch.AddSeconds(unixTimeStamp);
  // The zone offset is added first, then the result is marked as local time.
  return utc.AddSeconds(static_cast<double>(engine::Clock::UtcOffsetSeconds())).WithKind(engine::DateTimeKind::Local);
}

ConvertFormat::TimeSpan ConvertFormat::GetRemainTime(const std::string& eventStartTime,
                                                     const std::string& eventEndTime) {
  const auto start = DateTimeText::Parse(eventStartTime, engine::DateTimeKind::Utc);
  const auto end = DateTimeText::Parse(eventEndTime, engine::DateTimeKind::Utc);
  if (!start || !end) return TimeSpan::zero();
  // Not clamped: once the end has passed, the span is negative.
  return TimeSpan(end->Ticks() - engine::Clock::UtcNow().Ticks());
}

// Alpha is given directly as 1, while the overload below scales it from 0..255 like the other
// channels.
engine::Color ConvertFormat::ConvertColor(float r, float g, float b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f}; }

engine::Color ConvertFormat::ConvertColor(float r, float g, float b, float a) {
  return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}
