#pragma once
// The look of the board's pieces: one named template per cell, wall, layer,
// obstacle item, pooled chip and pooled effect the board asks for, built from
// the procedural sprite set with the animator states the pieces trigger
// ("setBounce", "setClick", "isHint", "SetIdle", "StopIdle", "NoMotion",
// "SetLevelDown"). Also the pooled names of the pieces that the pool-name
// tables leave without one.
#include <string>

#include "board/pieces/SpawnStringBlockType.h"

class PieceTemplates {
 public:
  // The object name of the released number-chocolate chip, whose pooled kind has none.
  static constexpr const char* kNumberChocolateChip = "NumberChocolateChip";
  // The crush effect of the chocolate jail, in "GamePlaying".
  static constexpr const char* kChocolateJailCrush = "EffChocolateJailCrush";

  // Registers every template (again after an engine reset).
  static void Register();
  // The pooled name of a "Blocks" kind: the table's, else the piece's own, else "".
  static std::string BlockPoolName(SpawnStringBlockType kind);
};
