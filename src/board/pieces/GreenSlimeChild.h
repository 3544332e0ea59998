#pragma once
// A slime child bred over a chip: the chip stays in its cell under it and
// cannot fall; one counted hit pops it and costs its parent the next breeding.
#include <cstdint>

#include "board/pieces/BlockInterface.h"

class GreenSlimeParent;
class SlotGravity;

class GreenSlimeChild : public BlockInterface {
 public:
  // The cell's fall step, switched off while the child stands.
  engine::WeakRef<SlotGravity> gravity;
  int32_t eventCountBorn = 0;
  engine::WeakRef<GreenSlimeParent> parentSlime;

  bool EnableBoosterHammer() const override { return true; }
  bool EnableBoosterCandyCrane() const override { return false; }
  bool EnableBoosterCandyPack() const override { return true; }
  bool CanBeCrushedByNearSlot() const override { return true; }
  // A child is set up only with its parent.
  void Initialize() override {}
  void Initialize(GreenSlimeParent* parent);
  void BlockCrush(int fromCrushId, int subId) override;
  void OnDestroy() override;

 private:
  engine::Routine Pop();
};
