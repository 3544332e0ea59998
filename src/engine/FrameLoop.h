#pragma once
// The window's loop: game time follows the wall clock in fixed ticks, and
// drawing takes what is left. Each turn runs the ticks due by the wall
// reading (each one a whole fixed frame, input included) and draws once,
// after the last of them; ticks that fell behind run without drawing. A turn
// runs at most `maxCatchUpTicks`: past that the ticks still owed are dropped,
// so game time slips instead of the window freezing in a spiral of slow
// frames. The rules see the same fixed ticks as headless.
#include <cstdint>
#include <functional>
#include <limits>

namespace engine {

class FrameLoop {
 public:
  struct Options {
    int maxCatchUpTicks = 10;
    // Least wall time between two draws (0: draw every turn that ran a tick).
    double drawInterval = 0;
    // Checked after each tick: true ends the turn there (the run ends).
    std::function<bool()> stop;
  };

  // The loop starts at wall reading `start` (seconds): the first tick is due then.
  FrameLoop(double tickSeconds, double start, Options options);

  // One turn at wall reading `now`: runs the ticks due (at most `maxTicks`
  // more, for a run of a set length), drawing after the last one only. The
  // ticks run.
  int RunDue(double now, int64_t maxTicks = std::numeric_limits<int64_t>::max());
  // The wall reading at which the next tick is due: the loop sleeps till then.
  double NextDue() const { return next_; }

  int64_t Ticks() const { return ticks_; }
  int64_t Draws() const { return draws_; }
  // Ticks dropped by the cap (game time that slipped behind the wall).
  int64_t Slipped() const { return slipped_; }

 private:
  double tick_;
  double start_;
  double next_;
  double nextDraw_;
  Options options_;
  int64_t ticks_ = 0;
  int64_t draws_ = 0;
  int64_t slipped_ = 0;
};

}  // namespace engine
