#pragma once
// Frame time. Totals are derived from the frame clock, never summed from
// deltas, so the same headless run gives the same times to the bit.
#include <cstdint>

namespace engine {

class Time {
 public:
  static int64_t FrameCount();           // frames begun since start; 0 before the first
  static double DeltaTime();             // scaled step of this frame
  static double UnscaledDeltaTime();
  static double TimeSinceStart();        // scaled total at the start of this frame
  static double UnscaledTime();          // unscaled total at the start of this frame
  static double TimeScale();
  static void SetTimeScale(double scale);  // negative values become 0
  static int TargetFrameRate();
  static void SetTargetFrameRate(int fps);  // recorded; the window backend paces to it

  // Fixed step of headless runs and of the window (default 1/50 s).
  static double FixedStep();
  static void SetFixedStep(double seconds);

  // Gameplay timers count ticks (the frames they run in) and read their time
  // as ticks times the step, never as a sum of float steps, so a timer lasts
  // the same frames at any rate. A paused clock (scale 0) runs no ticks.
  static double TickStep();                      // FixedStep() * TimeScale()
  static double TickSeconds(int64_t ticks);      // ticks * TickStep()
  static bool TickRuns();                        // this frame's tick counts
  // Ticks that make up `seconds`: a float length within a millionth of a
  // whole count of ticks is that count, else the count is rounded up.
  static int64_t TicksFor(double seconds);

  // Frame clock, driven by the frame loop.
  static void BeginFixedFrame();                      // headless: one fixed step
  static void BeginFrameAt(double unscaledSeconds);   // window: real clock reading
  static void Reset();

  // Comparisons of derived times allow this much rounding.
  static constexpr double kEpsilon = 1e-9;
};

}  // namespace engine
