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
  // Object names of the pieces whose pooled kinds have none: the released
  // number-chocolate chip, the cracker, and the plus-five-moves chips (this
  // name and the colour letter R, O, Y, G, B, P).
  static constexpr const char* kNumberChocolateChip = "NumberChocolateChip";
  static constexpr const char* kOreoCracker = "OreoCracker";
  static constexpr const char* kPlusMoveChip = "PlusMoveChip";
  // The crush effect of the chocolate jail, in "GamePlaying".
  static constexpr const char* kChocolateJailCrush = "EffChocolateJailCrush";
  // The burst on the chip that a pre-level booster turned into its special.
  static constexpr const char* kGiftBurst = "Eff_DB_booster";

  // Registers every template (again after an engine reset).
  static void Register();
  // The pooled name of a "Blocks" kind: the table's, else the piece's own, else "".
  static std::string BlockPoolName(SpawnStringBlockType kind);
};
