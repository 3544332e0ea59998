#include "engine/FrameLoop.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/Engine.h"

namespace engine {

FrameLoop::FrameLoop(double tickSeconds, double start, Options options)
    : tick_(tickSeconds), start_(start), next_(start), nextDraw_(start), options_(options) {}

int FrameLoop::RunDue(double now, int64_t maxTicks) {
  if (now < next_ - tick_ * 1e-6 || maxTicks <= 0) return 0;
  // Ticks are due at whole multiples of the step from the start, so a turn
  // that wakes late catches up exactly what it owes (a reading a rounding
  // short of a tick's time counts it).
  const int64_t owed = static_cast<int64_t>(std::floor((now - next_) / tick_ + 1e-6)) + 1;
  const int64_t cap = std::max<int64_t>(1, options_.maxCatchUpTicks);
  const int64_t run = std::min({owed, cap, maxTicks});
  if (owed > cap) {
    // Behind by more than a turn may run: the rest is forgiven.
    slipped_ += owed - cap;
  }
  const bool draw = now >= nextDraw_ - 1e-9;
  int64_t ran = 0;
  while (ran < run) {
    const bool last = ran + 1 == run;
    Engine::Step(draw && last);
    ++ran;
    next_ = start_ + static_cast<double>(ticks_ + ran + slipped_) * tick_;
    if (last && draw) {
      ++draws_;
      // Draws keep their rate on average though turns wake on ticks; one
      // that came late does not make the next ones crowd in.
      nextDraw_ = std::max(nextDraw_ + options_.drawInterval, now);
    }
    // A run asked to end ends after the frame that asked.
    if (options_.stop && options_.stop()) break;
  }
  ticks_ += ran;
  return static_cast<int>(ran);
}

}  // namespace engine
