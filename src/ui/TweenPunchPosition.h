#pragma once
// An elastic punch of the position (local, or world with worldSpace): swings
// around `from` towards `to` and dies away, ending back at `from`.
#include "engine/Math.h"
#include "engine/UITweener.h"

class TweenPunchPosition : public engine::UITweener {
 public:
  engine::Vec3 from{};
  engine::Vec3 to{};
  bool worldSpace = false;
  engine::GameObject* mTrans = nullptr;
  engine::Vec3 vecGap{};
  engine::Vec3 vecAmplitude{};
  float m_fPeriod = 0.3f;
  float m_fSpace = 0;

  engine::GameObject* cachedTransform();
  engine::Vec3 value();
  void value(engine::Vec3 v);
  engine::Vec3 position() { return value(); }
  void position(engine::Vec3 v) { value(v); }

  void UpdatePunchPositionTargets(float factor);
  float punch(float amplitude, float factor);

  static TweenPunchPosition* Begin(engine::GameObject* go, float duration, engine::Vec3 target);
  virtual void SetStartToCurrentValue() { from = value(); }
  virtual void SetEndToCurrentValue() { to = value(); }
  void SetCurrentValueToStart() { value(from); }
  void SetCurrentValueToEnd() { value(to); }

 protected:
  void OnUpdate(float factor, bool isFinished) override;
};
