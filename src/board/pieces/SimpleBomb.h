#pragma once
// The area bomb a crossing makes: it clears the diamond of 13 cells around
// itself, and spreads jelly from its own cell or outwards from the first
// painted cell of each arm.
#include <memory>

#include "foundation/Side.h"
#include "board/pieces/Chip.h"

class SimpleBomb : public Chip {
 public:
  bool isBiggerBomb = true;
  // Jelly of the arm being crushed.
  bool isPaintJelly = false;
  // Jelly of the bomb's own cell.
  bool isPaintJellyRoot = false;

  void Awake() override;
  void ShowCreateEffect() override;
  void PlayIdleAnimation(AnimationController::IdleAnimationType type, std::shared_ptr<AnimationProperty> prop) override;
  engine::Routine DestroyChipFunction() override;

  // Crushes cell (x, y) of the diamond, at (offsetX, offsetY) from the bomb.
  void SlotCrush(int x, int y, int offsetX, int offsetY);
  // The way an explosion travels to offset (x, y): along the longer axis; a
  // tie is drawn at random.
  static Side FindRollingDirection(int x, int y);
};
