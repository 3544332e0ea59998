#pragma once
// A road piece: freed by the road, the piece itself flies to its goal.
#include "board/pieces/BlockInterface.h"

class ConnectionObj : public BlockInterface {
 public:
  bool EnableBoosterHammer() const override { return false; }
  bool EnableBoosterCandyCrane() const override { return false; }
  bool EnableBoosterCandyPack() const override { return false; }
  bool CanBeCrushedByNearSlot() const override { return false; }
  void Initialize() override;
  void BlockCrush(int, int) override {}
  void Rescue();
};
