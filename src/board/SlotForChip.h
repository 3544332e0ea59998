#pragma once
// A cell's link to the chip that belongs to it. A chip belongs to a cell from
// the moment it is linked; its fall then carries it there.
#include "board/Side.h"
#include "engine/Component.h"
#include "engine/Object.h"

class Chip;
class Slot;

class SlotForChip : public engine::Component {
 public:
  engine::WeakRef<Chip> chip;
  Slot* slot = nullptr;

  void Awake() override;

  Slot* operator[](Side side) const;
  Chip* GetChip() const { return chip.Get(); }
  // Links `c` here and unlinks it from the cell it belonged to; nullptr does nothing.
  void SetChip(Chip* c);
};
