#pragma once
// The elastic punch both punch tweens share: a swing that dies out over the
// tween and is 0 at its start and end.
#include <cmath>
#include <numbers>

#include "engine/Math.h"

class PunchCurve {
 public:
  static float Punch(float amplitude, float factor, float period, float space) {
    if (factor == 0 || factor == 1) return 0;
    return std::pow(2.0f, -10.0f * factor) * amplitude *
           std::sin((factor - space) * (2.0f * std::numbers::pi_v<float>) / period);
  }

  // The offsets from `from`: the sign of each axis's swing follows `to`, and
  // an axis whose `to` is exactly 0 keeps the offset it had.
  template <class PunchFn>
  static engine::Vec3 Offsets(engine::Vec3 to, engine::Vec3 gap, engine::Vec3 previous, float factor,
                              PunchFn punch) {
    const auto axis = [&](float t, float g, float prev) {
      if (t > 0) return punch(g, factor);
      if (t < 0) return -punch(std::fabs(g), factor);
      return prev;
    };
    return {axis(to.x, gap.x, previous.x), axis(to.y, gap.y, previous.y), axis(to.z, gap.z, previous.z)};
  }
};
