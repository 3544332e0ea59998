#include "ui/TweenPunchScale.h"

#include <cmath>
#include <numbers>

#include "engine/GameObject.h"

namespace {
// The sign of the swing follows `to` on each axis; an axis whose `to` is
// exactly 0 keeps the offset it had.
float Axis(TweenPunchScale& t, float to, float gap, float previous, float factor) {
  if (to > 0) return t.punch(gap, factor);
  if (to < 0) return -t.punch(std::fabs(gap), factor);
  return previous;
}
}  // namespace

float TweenPunchScale::punch(float amplitude, float factor) {
  if (factor == 0 || factor == 1) return 0;
  m_fSpace = 0;
  return std::pow(2.0f, -10.0f * factor) * amplitude *
         std::sin((factor - m_fSpace) * (2.0f * std::numbers::pi_v<float>) / m_fPeriod);
}

void TweenPunchScale::UpdatePunchScaleTargets(float factor) {
  vecGap = to - from;
  vecAmplitude = {Axis(*this, to.x, vecGap.x, vecAmplitude.x, factor),
                  Axis(*this, to.y, vecGap.y, vecAmplitude.y, factor),
                  Axis(*this, to.z, vecGap.z, vecAmplitude.z, factor)};
  value(from + vecAmplitude);
}

void TweenPunchScale::OnUpdate(float factor, bool) { UpdatePunchScaleTargets(factor); }

engine::GameObject* TweenPunchScale::cachedTransform() {
  if (mTrans == nullptr) mTrans = gameObject();
  return mTrans;
}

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

void TweenPunchScale::Awake() { cachedTransform(); }

engine::Vec3 TweenPunchScale::value() { return cachedTransform()->LocalScale(); }

void TweenPunchScale::value(engine::Vec3 v) { cachedTransform()->SetLocalScale(v); }
