#pragma once
// A milk carton of a cracker level: every hit raises the milk one row; when it
// reaches the cow bells, all cartons and bells go and crackers start to drop.
#include "board/pieces/BlockInterface.h"

class MilkCarton : public BlockInterface {
 public:
  bool EnableBoosterHammer() const override { return true; }
  bool EnableBoosterCandyCrane() const override { return false; }
  bool EnableBoosterCandyPack() const override { return true; }
  bool CanBeCrushedByNearSlot() const override { return false; }
  void Initialize() override { HoldCell(); }
  void BlockCrush(int fromCrushId, int subId) override;
  void DestroyMilkCarton() { Removal(0); }
};
