/*
 * Builds the whole pulse as one tween sequence on enable and kills it on disable.
 */
#include "ui/UITweenScale.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"

void UITweenScale::OnEnable() {
  // Drops any earlier sequence, so two never scale the same rect.
  sequence_.Kill();
  engine::GameObject* target = rect ? rect->gameObject() : nullptr;
  if (target == nullptr) return;
  sequence_ = engine::Tweens::Sequence();
  // With the defaults a swing goes to 1.1, 0.9 and 1 in 0.15 s and rests 0.125 s; two swings and
  // the delay make 1.55 s.
  for (int i = 0; i < internalLoopCount; ++i) {
    sequence_.Append(engine::Tweens::Scale(target, scaleOrigin + scaleDiff, duration).SetEase(engine::Ease::OutQuad));
    sequence_.Append(engine::Tweens::Scale(target, scaleOrigin - scaleDiff, duration).SetEase(engine::Ease::OutQuad));
    sequence_.Append(engine::Tweens::Scale(target, scaleOrigin, duration).SetEase(engine::Ease::OutQuad));
    sequence_.AppendInterval(2.5 * duration);
  }
  sequence_.AppendInterval(delay);
  sequence_.SetTarget(gameObject());
  if (loop) sequence_.SetLoops(-1);
}

void UITweenScale::OnDisable() { sequence_.Kill(); }
