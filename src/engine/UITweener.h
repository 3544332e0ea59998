#pragma once
// Base of the tween components a view carries: a duration, a start delay, a
// curve and a running factor from 0 to 1. While enabled it steps the factor
// in ticks of simulated time (scaled ticks, or every frame with
// ignoreTimeScale) and hands the curved factor to OnUpdate; at the end it
// samples 1 as finished, disables itself and runs its finished callbacks.
//
//   auto* t = engine::UITweener::Begin<MyTween>(go, 0.5f);
#include <functional>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/IResettableAnimation.h"
#include "engine/Tween.h"

namespace engine {

class UITweener : public Component, public IResettableAnimation {
 public:
  float duration = 1;   // seconds
  float delay = 0;      // seconds before the factor starts to move
  Ease ease = Ease::Linear;
  // Points (factor, value) of a curve drawn through them; when set it is
  // used instead of the ease, straight lines between the points.
  std::vector<std::pair<float, float>> curveKeys;
  bool ignoreTimeScale = true;
  // Run each time the tween ends.
  std::vector<std::function<void()>> onFinished;

  float Factor() const { return factor_; }
  // The curve's value at `factor`.
  float Curve(float factor) const;

  // The tween at `factor`, as a frame would show it.
  void Sample(float factor, bool isFinished);
  // Back to the start: the factor is 0 and the next enabled frame plays
  // from the start (delay included).
  void ResetToBeginning() override;
  // Enables it, so that it plays on from where it stands.
  void Play() override { SetEnabled(true); }

  // Adds the tween to `go`, or reuses the one there, set to play `duration`
  // seconds from the start.
  template <class T>
  static T* Begin(GameObject* go, float duration) {
    if (go == nullptr) return nullptr;
    T* comp = go->GetComponent<T>();
    if (comp == nullptr) comp = go->AddComponent<T>();
    comp->duration = duration;
    comp->ResetFactor();
    comp->SetEnabled(true);
    return comp;
  }

 protected:
  virtual void OnUpdate(float factor, bool isFinished) = 0;
  void ResetFactor() {
    factor_ = 0;
    tick_ = -1;
  }

 private:
  void Update() override;

  float factor_ = 0;
  int64_t tick_ = -1;  // ticks since it began playing; -1 before its first frame
};

}  // namespace engine
