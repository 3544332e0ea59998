#pragma once
// An animation designed on an object: one tween of the object's own local
// position, scale, z rotation or alpha, set up in fields and played when the
// component is switched on.
#include <functional>

#include "engine/Component.h"
#include "engine/IResettableAnimation.h"
#include "engine/Math.h"
#include "engine/Tween.h"

namespace engine {

enum class TweenAnimationType : int {
  LocalMove = 0,
  Scale = 1,
  LocalRotateZ = 2,
  Fade = 3,  // alpha of an IColorable component on the same object
};

class TweenAnimation : public Component, public IResettableAnimation {
 public:
  TweenAnimationType animationType = TweenAnimationType::LocalMove;
  Vec3 from{};  // LocalMove and Scale
  Vec3 to{};
  float fromValue = 0;  // LocalRotateZ (degrees) and Fade (alpha)
  float toValue = 1;
  double duration = 1;
  double delay = 0;
  Ease ease = Ease::OutQuad;
  int loops = 1;  // -1: without end
  LoopType loopType = LoopType::Restart;
  // Restart() when the component first starts (its first frame, so the fields
  // can be set after AddComponent) and whenever it is switched on again.
  bool autoPlay = true;
  bool unscaled = false;
  std::function<void()> onComplete;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;  // stops; the value stays where it is
  void OnDestroy() override;

  // Jumps to the start value and plays, delay included.
  void Restart();
  // Goes on after Pause; otherwise the same as Restart().
  void Play() override;
  void Pause();
  // Jumps back to the start value without playing.
  void ResetToBeginning() override;
  // Jumps to the end value.
  void Complete();
  bool IsPlaying() const { return tween_.IsPlaying(); }
  const Tween& GetTween() const { return tween_; }

 private:
  IColorable* FindColorable() const;
  Tween tween_;
  bool started_ = false;
};

}  // namespace engine
