#include "engine/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

struct TimeState {
  int64_t frame = 0;
  double fixedStep = 1.0 / 50.0;
  double unscaled = 0, unscaledDelta = 0;
  double scaled = 0, scaledDelta = 0;
  double scale = 1;
  // Scaled time is anchor + (unscaled - anchorUnscaled) * scale, re-anchored on every scale change.
  double anchorUnscaled = 0, anchorScaled = 0;
  int targetFps = -1;
  // Headless clock: unscaled = stepAnchorTime + (frame - stepAnchorFrame) * fixedStep.
  int64_t stepAnchorFrame = 0;
  double stepAnchorTime = 0;
};

TimeState& S() {
  static TimeState s;
  return s;
}

// The deltas are given, not taken as differences of totals, so a fixed step
// reads back as exactly that step.
void Advance(double unscaledNow, double unscaledDelta) {
  TimeState& s = S();
  s.frame += 1;
  s.unscaledDelta = unscaledDelta;
  s.unscaled = unscaledNow;
  s.scaled = s.anchorScaled + (s.unscaled - s.anchorUnscaled) * s.scale;
  s.scaledDelta = unscaledDelta * s.scale;
}

}  // namespace

int64_t Time::FrameCount() { return S().frame; }
double Time::DeltaTime() { return S().scaledDelta; }
double Time::UnscaledDeltaTime() { return S().unscaledDelta; }
double Time::TimeSinceStart() { return S().scaled; }
double Time::UnscaledTime() { return S().unscaled; }
double Time::TimeScale() { return S().scale; }

void Time::SetTimeScale(double scale) {
  TimeState& s = S();
  s.anchorUnscaled = s.unscaled;
  s.anchorScaled = s.scaled;
  s.scale = std::max(0.0, scale);
}

int Time::TargetFrameRate() { return S().targetFps; }
void Time::SetTargetFrameRate(int fps) { S().targetFps = fps; }
double Time::FixedStep() { return S().fixedStep; }
void Time::SetFixedStep(double seconds) {
  TimeState& s = S();
  s.stepAnchorFrame = s.frame;
  s.stepAnchorTime = s.unscaled;
  s.fixedStep = seconds > 0 ? seconds : 1.0 / 50.0;
}

double Time::TickStep() { return S().fixedStep * S().scale; }
double Time::TickSeconds(int64_t ticks) { return static_cast<double>(ticks) * TickStep(); }
bool Time::TickRuns() { return S().scale > 0; }

int64_t Time::TicksFor(double seconds) {
  if (seconds <= 0) return 0;
  const double n = seconds / S().fixedStep;
  const double whole = std::round(n);
  return static_cast<int64_t>(std::fabs(n - whole) < 1e-6 * std::max(1.0, whole) ? whole : std::ceil(n));
}

void Time::BeginFixedFrame() {
  // Multiplying the tick count keeps frame n at exactly n * step.
  const TimeState& s = S();
  Advance(s.stepAnchorTime + static_cast<double>(s.frame + 1 - s.stepAnchorFrame) * s.fixedStep,
          s.fixedStep);
}

void Time::BeginFrameAt(double unscaledSeconds) {
  const double now = std::max(unscaledSeconds, S().unscaled);
  Advance(now, now - S().unscaled);
}

void Time::Reset() { S() = TimeState{}; }

}  // namespace engine
