#pragma once
// The cracker goal piece: never crushed; collected as soon as it reaches an
// exit cell, even while it still falls.
#include "board/pieces/Chip.h"

class OreoCracker : public Chip {
 public:
  void Awake() override;
  void Update() override;
  // Asks each frame whether it has left the board.
  bool SleepsAtRest() const override { return false; }
  engine::Routine CollectChip();
};
