#pragma once
// The marker where bring-down chips leave the board.
#include "board/pieces/AnimationObject.h"

class AnimationBringdownExit : public AnimationObject {
 public:
  void Awake() override { aniType = AnimationController::IdleAnimationType::BringdownEntryExit; }
  // Restarts every tween animation under it.
  void PlayIdleAnimation(AnimationController::IdleAnimationType type, std::shared_ptr<AnimationProperty> prop) override;
};
