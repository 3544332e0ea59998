#pragma once
// Fills a digging level's positions that have no cell; stays for the level.
#include <cstdint>

#include "board/pieces/BlockInterface.h"

class DigBlank : public BlockInterface {
 public:
  engine::Animator* changeAnimator = nullptr;
  int32_t eventCountBorn = 0;

  bool EnableBoosterHammer() const override { return false; }
  bool EnableBoosterCandyCrane() const override { return false; }
  bool EnableBoosterCandyPack() const override { return false; }
  // Reached by a crush next door, without effect.
  bool CanBeCrushedByNearSlot() const override { return true; }
  void Initialize() override;
  void BlockCrush(int, int) override {}
};
