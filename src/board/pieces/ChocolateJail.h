#pragma once
// A chocolate jail around a chip: the chip stays in its cell and cannot fall
// while the jail stands; one hit frees it and counts a ChocolateJail goal.
#include <cstdint>

#include "board/pieces/BlockInterface.h"

class SlotGravity;

class ChocolateJail : public BlockInterface {
 public:
  int32_t eventCountBorn = 0;
  // The cell's fall step, switched off while the jail stands.
  engine::WeakRef<SlotGravity> gravity;

  bool EnableBoosterHammer() const override { return true; }
  bool EnableBoosterCandyCrane() const override { return false; }
  bool EnableBoosterCandyPack() const override { return true; }
  bool CanBeCrushedByNearSlot() const override { return false; }
  void Initialize() override;
  void BlockCrush(int fromCrushId, int subId) override;
  void PlayIdleAnimation(AnimationController::IdleAnimationType type, std::shared_ptr<AnimationProperty> prop) override {
    (void)type;
    PlayIdleResponse(std::move(prop));
  }
  void OnDestroy() override;

 private:
  engine::Routine Open();
};
