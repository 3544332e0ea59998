#pragma once
// A goal piece brought down to an exit cell. It is never crushed; on an exit
// cell, at rest and outside a swap, it is swallowed and flies to its goal.
#include "board/pieces/Chip.h"

class BringDownChip : public Chip {
 public:
  // Which bring-down object the template shows.
  int spriteType = 0;

  void Awake() override;
  void Update() override;
  // Asks each frame whether it has left the board.
  bool SleepsAtRest() const override { return false; }
  engine::Routine CollectChip();

  // On an exit cell while the game plays and no swap runs.
  static bool OnExitCell(const Chip& chip);
};
