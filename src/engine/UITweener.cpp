#include "engine/UITweener.h"

#include <algorithm>

#include "engine/Time.h"

namespace engine {

float UITweener::Curve(float factor) const {
  if (curveKeys.empty()) return Evaluate(ease, factor);
  if (factor <= curveKeys.front().first) return curveKeys.front().second;
  for (size_t i = 1; i < curveKeys.size(); ++i) {
    const auto& [x1, y1] = curveKeys[i];
    if (factor > x1) continue;
    const auto& [x0, y0] = curveKeys[i - 1];
    return x1 > x0 ? y0 + (y1 - y0) * (factor - x0) / (x1 - x0) : y1;
  }
  return curveKeys.back().second;
}

void UITweener::Sample(float factor, bool isFinished) {
  factor_ = std::clamp(factor, 0.0f, 1.0f);
  OnUpdate(Curve(factor_), isFinished);
}

void UITweener::ResetToBeginning() {
  ResetFactor();
  Sample(0, false);
}

void UITweener::Update() {
  // The first frame is tick 0; each later frame that runs adds one, so the
  // tween lasts whole ticks whatever float sums the durations would give.
  if (tick_ < 0)
    tick_ = 0;
  else if (ignoreTimeScale || Time::TickRuns())
    ++tick_;
  const int64_t delayTicks = Time::TicksFor(delay);
  if (tick_ < delayTicks) return;
  const int64_t lengthTicks = Time::TicksFor(duration);
  const float factor =
      lengthTicks <= 0 ? 1.0f
                       : std::min(1.0f, static_cast<float>(tick_ - delayTicks) / static_cast<float>(lengthTicks));
  const bool finished = factor >= 1.0f;
  Sample(factor, finished);
  if (!finished) return;
  SetEnabled(false);
  // A callback may add callbacks or begin the tween again.
  const auto callbacks = onFinished;
  for (const auto& fn : callbacks)
    if (fn) fn();
}

}  // namespace engine
