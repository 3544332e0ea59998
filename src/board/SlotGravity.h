#pragma once
// The fall step of one cell: hands a resting chip on to the cell below it,
// or lets it slide diagonally into a gap that nothing falls into.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Object.h"

class Chip;
class Slot;
class SlotForChip;

class SlotGravity : public engine::Component {
 public:
  // The chip the last step handled, kept between frames.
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
  // The last step's chip slides down the left or right diagonal, if it may.
  bool SlideLeft();
  bool SlideRight();
  void Shading();
  // Shading of every cell of the board.
  static void Reshading();

 private:
  bool Slide(Slot* target, Chip* c);
  bool ChipRests(const Chip* c);

  // The object of `slot`, kept beside it: the fall step compares a chip's
  // place with its cell's every frame, and the cell's object pointer sits
  // on a line of the cell that nothing else of the step reads. Taken again
  // whenever `slot` is not the cell it was taken of.
  const Slot* objectOf_ = nullptr;
  const engine::GameObject* cellObject_ = nullptr;
  // The chip `chip` was last renewed for, of which cell, at which of its links.
  const Chip* chipSeen_ = nullptr;
  const Slot* linksOf_ = nullptr;
  uint32_t linksSeen_ = 0;
};
