#pragma once
// A rail portal, where a rail jumps to a cell that is not its neighbour.
#include "board/pieces/AnimationObject.h"

class AnimationRailPortal : public AnimationObject {
 public:
  void Awake() override { aniType = AnimationController::IdleAnimationType::RailPortal; }
  // Plays every particle system under it.
  void PlayIdleAnimation(AnimationController::IdleAnimationType type, std::shared_ptr<AnimationProperty> prop) override;
};
