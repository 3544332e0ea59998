#pragma once
// The small candy. Nothing on a board makes one; when crushed it leaves its
// cell (its rolling has no pooled object).
#include <memory>

#include "board/pieces/Chip.h"

class CandyChip : public Chip {
 public:
  void Awake() override;
  void ShowCreateEffect() override;
  void PlayIdleAnimation(AnimationController::IdleAnimationType type, std::shared_ptr<AnimationProperty> prop) override;
  void CrushCandyChip();
};
