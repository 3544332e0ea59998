#pragma once
// A pocket that rolling candies drop into; each one counts a PocketCandy goal.
// The pocket stays for the level.
#include "foundation/Side.h"
#include "board/pieces/BlockInterface.h"

class Pocket : public BlockInterface {
 public:
  // A hammer would have nothing to crush: the pocket only takes candies.
  bool EnableBoosterHammer() const override { return false; }
  bool EnableBoosterCandyCrane() const override { return false; }
  bool EnableBoosterCandyPack() const override { return true; }
  // Reached by a crush next door, without effect.
  bool CanBeCrushedByNearSlot() const override { return true; }
  void Awake() override;
  void Initialize() override { HoldCell(); }
  void BlockCrush(int, int) override {}
  // A rolling candy entered from `direction`.
  void GoalIn(Side direction);

 private:
  engine::Routine GoalInRoutine(Side direction);
};
