#pragma once
// A gingerman lying under the tiles: when the director plays it, the figures
// of one entry wave one after another.
#include "board/pieces/AnimationObject.h"
#include "engine/Routine.h"

class AnimationGingermanUnderTile : public AnimationObject {
 public:
  void Awake() override { aniType = AnimationController::IdleAnimationType::GingermanUnderTile; }
  void PlayIdleAnimation(AnimationController::IdleAnimationType type, std::shared_ptr<AnimationProperty> prop) override;
  // The idle trigger, unless the figure is lying turned.
  void SetTriggerIdleAnimation();

 private:
  engine::Routine IdleRoutine(std::shared_ptr<AnimationProperty> prop);
};
