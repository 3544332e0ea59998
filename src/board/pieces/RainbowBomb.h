#pragma once
// The colour bomb a run of five makes. It has no destruction of its own: a
// crush turns it into a colour-bomb mix of the crushing colour.
#include <memory>

#include "board/pieces/Chip.h"

class RainbowBomb : public Chip {
 public:
  void Awake() override;
  void ShowCreateEffect() override;
  void PlayIdleAnimation(AnimationController::IdleAnimationType type, std::shared_ptr<AnimationProperty> prop) override;
};
