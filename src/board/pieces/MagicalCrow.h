#pragma once
// A crow that eats a special chip beside it instead of walking; with none
// beside it, it walks like a crow. Its removal counts a MagicalCrow goal item.
#include "board/pieces/Crow.h"

class MagicalCrow : public Crow {
 public:
  void Initialize() override;
  void PlayIdleAnimation(AnimationController::IdleAnimationType type, std::shared_ptr<AnimationProperty> prop) override;
  engine::Routine RemoveCrow() override;
  engine::Routine DoMoveCrow() override;
  // The plain walk on its own; nothing calls it.
  engine::Routine DoMoveNormal();
};
