#pragma once
// Base of the mix effects: a chip that sits in a cell and plays out the
// crushes of two specials swapped together, or of a colour bomb set off.
#include "board/pieces/Chip.h"

class BombMixEffect : public Chip {
 public:
  // The colour the mix works on; -1 for none.
  int targetId = -1;

  virtual void StartMixEffect() {}
};
