/*
 * A tween step gets offsets from PunchCurve, shaped by punch, and writes them on top of from, so
 * the object's current position is never an input.
 */
#include "ui/TweenPunchPosition.h"

#include "engine/GameObject.h"
#include "ui/PunchCurve.h"

float TweenPunchPosition::punch(float amplitude, float factor) {
  // Both ends give exactly 0, so the swing starts and finishes without an offset.
  if (factor == 0 || factor == 1) return 0;
  m_fSpace = 0;
  return PunchCurve::Punch(amplitude, factor, m_fPeriod, m_fSpace);
}

void TweenPunchPosition::UpdatePunchPositionTargets(float factor) {
  // Worked out anew at each step, so a changed from or to counts at once.
  vecGap = to - from;
  vecAmplitude = PunchCurve::Offsets(to, vecGap, vecAmplitude, factor,
                                     [this](float amplitude, float f) { return punch(amplitude, f); });
  value(from + vecAmplitude);
}

void TweenPunchPosition::OnUpdate(float factor, bool) { UpdatePunchPositionTargets(factor); }

engine::GameObject* TweenPunchPosition::cachedTransform() {
  if (mTrans == nullptr) mTrans = gameObject();
  return mTrans;
}

TweenPunchPosition* TweenPunchPosition::Begin(engine::GameObject* go, float duration, engine::Vec3 target) {
  auto* comp = engine::UITweener::Begin<TweenPunchPosition>(go, duration);
  if (comp == nullptr) return nullptr;
  // Read in the space worldSpace selects now; switching it later would leave from in the old one.
  comp->from = comp->value();
  comp->to = target;
  comp->vecGap = target - comp->from;
  comp->vecAmplitude = {};
  // With no time to run, the end state is applied at once.
  if (duration <= 0) {
    comp->Sample(1, true);
    comp->SetEnabled(false);
  }
  return comp;
}

engine::Vec3 TweenPunchPosition::value() {
  return worldSpace ? cachedTransform()->Position() : cachedTransform()->LocalPosition();
}

void TweenPunchPosition::value(engine::Vec3 v) {
  if (worldSpace)
    cachedTransform()->SetPosition(v);
  else
    cachedTransform()->SetLocalPosition(v);
}
