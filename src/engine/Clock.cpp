/*
 * Gives the current date from a fixed reading if one is set, otherwise from the system clock plus
 * a shift. A fixed clock hides the shift, and UseSystem clears both, so the way back from a fixed
 * clock leads to unshifted time.
 */
#include "engine/Clock.h"

#include <chrono>
#include <ctime>
#include <optional>

namespace engine {
namespace {

struct Fixed {
  DateTime utc;
  int64_t offset = 0;
};

std::optional<Fixed>& FixedClock() {
  static std::optional<Fixed> fixed;
  return fixed;
}

int64_t& ShiftTicks() {
  static int64_t shift = 0;
  return shift;
}

int64_t SystemUtcTicks() {
  using Ticks = std::chrono::duration<int64_t, std::ratio<1, DateTime::kTicksPerSecond>>;
  // The system clock counts from 1970 and DateTime from year 1, hence the epoch's ticks in the
  // sum.
  const auto since = std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch());
  return DateTime::kUnixEpochTicks + since.count() + ShiftTicks();
}

int64_t SystemOffsetAt(int64_t utcTicks) {
  // The offset belongs to the given instant, so daylight saving follows a shifted date too.
  const std::time_t t = static_cast<std::time_t>((utcTicks - DateTime::kUnixEpochTicks) / DateTime::kTicksPerSecond);
  std::tm local{};
  // If the conversion fails, local time equals universal time.
  if (localtime_r(&t, &local) == nullptr) return 0;
  return local.tm_gmtoff;
}

}  // namespace

DateTime Clock::UtcNow() {
  if (const auto& f = FixedClock()) return f->utc;
  return DateTime::FromTicks(SystemUtcTicks(), DateTimeKind::Utc);
}

DateTime Clock::Now() {
  if (const auto& f = FixedClock()) return f->utc.AddSeconds(static_cast<double>(f->offset)).WithKind(DateTimeKind::Local);
  // One reading serves both the time and its offset, so they cannot fall on two sides of a zone
  // change.
  const int64_t utc = SystemUtcTicks();
  return DateTime::FromTicks(utc + SystemOffsetAt(utc) * DateTime::kTicksPerSecond, DateTimeKind::Local);
}

int64_t Clock::UtcOffsetSeconds() {
  if (const auto& f = FixedClock()) return f->offset;
  return SystemOffsetAt(SystemUtcTicks());
}

void Clock::SetFixed(DateTime utc, int64_t utcOffsetSeconds) {
  FixedClock() = Fixed{utc.WithKind(DateTimeKind::Utc), utcOffsetSeconds};
}

void Clock::Advance(double seconds) {
  if (auto& f = FixedClock()) f->utc = f->utc.AddSeconds(seconds);
}

bool Clock::IsFixed() { return FixedClock().has_value(); }

void Clock::SetShift(double seconds) {
  // 1.5 seconds become 15,000,000 ticks; a part of a tick is cut off.
  ShiftTicks() = static_cast<int64_t>(seconds * static_cast<double>(DateTime::kTicksPerSecond));
}

void Clock::UseSystem() {
  FixedClock().reset();
  ShiftTicks() = 0;
}

}  // namespace engine
