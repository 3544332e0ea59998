#pragma once
// A fruits box of the drag chain. No level places one.
#include "board/pieces/BlockInterface.h"

class FruitsBox : public BlockInterface {
 public:
  bool EnableBoosterHammer() const override { return false; }
  bool EnableBoosterCandyCrane() const override { return false; }
  bool EnableBoosterCandyPack() const override { return false; }
  bool CanBeCrushedByNearSlot() const override { return false; }
  void Initialize() override;
  // It leaves only through RemoveBlock.
  void BlockCrush(int, int) override {}
  // Shows the crush item, gives the cell its gravity back and returns the box
  // to "Blocks"; the cell's block link and the block grid stay as they are.
  void RemoveBlock();
};
