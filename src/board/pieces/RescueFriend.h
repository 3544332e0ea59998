#pragma once
// A rescue friend under the board: freed by the road, it flies to its goal.
#include "board/pieces/BlockInterface.h"

class RescueFriend : public BlockInterface {
 public:
  bool EnableBoosterHammer() const override { return false; }
  bool EnableBoosterCandyCrane() const override { return false; }
  bool EnableBoosterCandyPack() const override { return false; }
  bool CanBeCrushedByNearSlot() const override { return false; }
  void Initialize() override;
  void BlockCrush(int, int) override {}
  void PlayIdleAnimation(AnimationController::IdleAnimationType type, std::shared_ptr<AnimationProperty> prop) override {
    (void)type;
    PlayIdleResponse(std::move(prop));
  }
  // The road reached the friend.
  void Rescue();

 private:
  engine::Routine RescueRoutine();
};
