#pragma once
// What the row bomb and the column bomb share: a reveal, an idle, and a sweep
// that runs outwards both ways along one line, one cell each side per 0.04 s.
#include <memory>

#include "foundation/Side.h"
#include "board/pieces/Chip.h"

class LineBomb : public Chip {
 public:
  void ShowCreateEffect() override;
  void PlayIdleAnimation(AnimationController::IdleAnimationType type, std::shared_ptr<AnimationProperty> prop) override;
  void OnClick() override { Chip::OnClick(); }
  engine::Routine DestroyChipFunction() override;

 protected:
  // Row bomb: false; column bomb: true.
  virtual bool Vertical() const = 0;
};
