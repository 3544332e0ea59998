#pragma once
// A line drawn along the board whose sparkle keeps running on its own: its
// idle kind is looped, so the director never puts it to rest.
#include "board/pieces/AnimationObject.h"

class AnimationBoardLine : public AnimationObject {
 public:
  void Awake() override { aniType = AnimationController::IdleAnimationType::BoardLine; }
  // Plays every particle system under it.
  void PlayIdleAnimation(AnimationController::IdleAnimationType type, std::shared_ptr<AnimationProperty> prop) override;
};
