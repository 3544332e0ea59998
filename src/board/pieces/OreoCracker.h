#pragma once
// The cracker goal piece: never crushed; collected as soon as it reaches an
// exit cell, even while it still falls.
#include "board/pieces/Chip.h"

class OreoCracker : public Chip {
 public:
  void Awake() override;
  void Update() override;
  engine::Routine CollectChip();
};
