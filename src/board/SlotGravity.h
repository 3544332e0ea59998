#pragma once
// The fall step of one cell: hands a resting chip on to the cell below it,
// or lets it slide diagonally into a gap that nothing falls into.
#include "engine/Component.h"
#include "engine/Object.h"

class Chip;
class Slot;
class SlotForChip;

class SlotGravity : public engine::Component {
 public:
  engine::WeakRef<Chip> chip;
  // Chips may slide diagonally into this cell.
  bool shadow = false;
  Slot* slot = nullptr;
  SlotForChip* slotForChip = nullptr;

  void Awake() override;
  void Start() override { Shading(); }
  void Update() override { GravityReaction(); }

  // One fall step of this cell; true when the chip moved straight down.
  bool GravityReaction();
  bool SlideLeft();
  bool SlideRight();
  void Shading();
  // Shading of every cell of the board.
  static void Reshading();

 private:
  bool Slide(Slot* target, Chip* c);
  bool ChipRests(const Chip* c) const;
};
