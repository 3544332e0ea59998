#pragma once
// Wall-clock "now". Everything that asks the date goes through here, so a
// test can stand at any moment with SetFixed.
#include <cstdint>

#include "engine/DateTime.h"

namespace engine {

class Clock {
 public:
  static DateTime UtcNow();  // kind Utc
  static DateTime Now();     // kind Local: universal time plus the UTC offset
  // The UTC offset in effect now, in seconds (east of Greenwich positive).
  static int64_t UtcOffsetSeconds();

  // Stops the clock at this universal reading (its kind is ignored), with
  // local time `utcOffsetSeconds` ahead of it.
  static void SetFixed(DateTime utc, int64_t utcOffsetSeconds = 0);
  // Moves a fixed clock on; does nothing to the system clock.
  static void Advance(double seconds);
  static bool IsFixed();
  // Runs the system clock `seconds` ahead (behind when negative), for a
  // debug run that stands on another date; a fixed clock ignores it.
  static void SetShift(double seconds);
  // Back to the system clock and the system's time zone, unshifted.
  static void UseSystem();
};

}  // namespace engine
