#pragma once
// The road's exit gate.
#include "board/pieces/AnimationObject.h"

class AnimationPennivaleExit : public AnimationObject {
 public:
  void Awake() override { aniType = AnimationController::IdleAnimationType::PennivaleExit; }
  // Sets the idle trigger when it has an animation.
  void PlayIdleAnimation(AnimationController::IdleAnimationType type, std::shared_ptr<AnimationProperty> prop) override;
};
