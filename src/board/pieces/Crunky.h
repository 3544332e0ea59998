#pragma once
// A cracker block of 1 to 3 hit points; its last point counts a Crunky goal.
#include <cstdint>

#include "board/pieces/BlockInterface.h"

class Crunky : public BlockInterface {
 public:
  engine::Animator* changeAnimator = nullptr;
  // Board-change stamp of the last counted hit.
  int32_t eventCountBorn = 0;
  int32_t level = 1;

  bool EnableBoosterHammer() const override { return true; }
  bool EnableBoosterCandyCrane() const override { return false; }
  bool EnableBoosterCandyPack() const override { return true; }
  bool CanBeCrushedByNearSlot() const override { return true; }
  void Initialize() override;
  void BlockCrush(int fromCrushId, int subId) override;
};
