#pragma once
// The fall step of one cell: hands a resting chip on to the cell below it,
// or lets it slide diagonally into a gap that nothing falls into.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ResetRegistry.h"

class Chip;
class GameMain;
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
  void Update() override;

  // One fall step of this cell; true when the chip moved straight down.
  bool GravityReaction();
  // Every step takes the long way (tests compare the two).
  static void SetKeepOutcomes(bool keep) { keepOutcomes_ = keep; }
  // The last step's chip slides down the left or right diagonal, if it may.
  bool SlideLeft();
  bool SlideRight();
  void Shading();
  // Shading of every cell of the board.
  static void Reshading();

 private:
  bool Slide(Slot* target, Chip* c);
  bool ChipRests(const Chip* c);

  // An outcome the step keeps when it rested only on counted inputs: the
  // chip links of this cell and of the cells below (Slot::ChipLinks), those
  // cells and the drop lock (Slot::FallShape), and the chip's `canMove` and
  // its sleep on this cell, read again. Still: nothing happens (no chip, or
  // held by the drop lock over a taken cell); Held: nothing, the chip may
  // not move; Draws: the side draw and nothing else.
  enum class Kept : uint8_t { None, Still, Held, Draws };
  bool Unchanged();
  Kept kept_ = Kept::None;
  const GameMain* game_ = nullptr;
  const Slot* keptOf_ = nullptr;
  uint32_t shapeSeen_ = 0;
  uint64_t inputsSeen_ = 0;  // MatchInputs, which counts links and canMove
  uint64_t linksAroundSeen_ = 0;
  static inline bool keepOutcomes_ = true;
  static void ResetClassState() { keepOutcomes_ = true; }
  inline static const engine::ClassStateReset classStateReset{"SlotGravity", &ResetClassState};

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
