#pragma once
// A digging block of 1 to 3 hit points. Dug out, it may give a collect item
// or a treasure, set off a small bomb, add five moves or clear its column.
#include <cstdint>

#include "foundation/Side.h"
#include "board/pieces/BlockInterface.h"

class Dig : public BlockInterface {
 public:
  engine::Animator* changeAnimator = nullptr;
  int32_t eventCountBorn = 0;
  int32_t level = 1;

  bool EnableBoosterHammer() const override { return true; }
  bool EnableBoosterCandyCrane() const override { return false; }
  bool EnableBoosterCandyPack() const override { return false; }
  bool CanBeCrushedByNearSlot() const override { return true; }
  void Initialize() override;
  void BlockCrush(int fromCrushId, int subId) override;

  // The sound of a hit that leaves `level` points.
  static void PlayCrushSound(IBlockType type, int32_t levelAfterHit);
  // The travel side of a crush at offset (x, y) from the blast.
  static Side FindRollingDirection(int x, int y);
  // One cell of the small bomb's diamond; nothing off the 9 by 9 grid.
  static void SlotClushDig(int x, int y, int id, bool isPaintJelly);

 private:
  engine::Routine DigOut();
};
