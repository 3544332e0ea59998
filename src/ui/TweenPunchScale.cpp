/*
 * Runs the punch on the local scale: a step adds the curve's offsets to from, so a from of 1 with
 * an offset of 0.2 shows as 1.2.
 */
#include "ui/TweenPunchScale.h"

#include "engine/GameObject.h"
#include "ui/PunchCurve.h"

float TweenPunchScale::punch(float amplitude, float factor) {
  if (factor == 0 || factor == 1) return 0;
  // Cleared before use, so no value carries over from an earlier call.
  m_fSpace = 0;
  return PunchCurve::Punch(amplitude, factor, m_fPeriod, m_fSpace);
}

void TweenPunchScale::UpdatePunchScaleTargets(float factor) {
  vecGap = to - from;
  vecAmplitude = PunchCurve::Offsets(to, vecGap, vecAmplitude, factor,
                                     [this](float amplitude, float f) { return punch(amplitude, f); });
  value(from + vecAmplitude);
}

void TweenPunchScale::OnUpdate(float factor, bool) { UpdatePunchScaleTargets(factor); }

engine::GameObject* TweenPunchScale::cachedTransform() {
  if (mTrans == nullptr) mTrans = gameObject();
  return mTrans;
}

// Takes the current scale as the start, so calling it in the middle of a punch makes that swollen
// scale the new resting size.
TweenPunchScale* TweenPunchScale::Begin(engine::GameObject* go, float duration, engine::Vec3 target) {
  auto* comp = engine::UITweener::Begin<TweenPunchScale>(go, duration);
  if (comp == nullptr) return nullptr;
  comp->from = comp->value();
  comp->to = target;
  comp->vecGap = target - comp->from;
  comp->vecAmplitude = {};
  if (duration <= 0) {
    comp->Sample(1, true);
    comp->SetEnabled(false);
  }
  return comp;
}

// Fills the cached pointer early; later calls would otherwise fill it on first use.
void TweenPunchScale::Awake() { cachedTransform(); }

engine::Vec3 TweenPunchScale::value() { return cachedTransform()->LocalScale(); }

void TweenPunchScale::value(engine::Vec3 v) { cachedTransform()->SetLocalScale(v); }
