#pragma once
// The short texts that stand for blocks, chips, power-ups and goals in level
// data, and the other fixed per-kind facts the level reader and writer share.
// Kinds outside their enumeration's range get the "no entry" answer of each
// lookup (empty code, layer 1, None, Null).
#include <optional>
#include <string>
#include <vector>

#include "level/ChipType.h"
#include "level/CollectBlockType.h"
#include "level/GoalTarget.h"
#include "level/IBlockType.h"
#include "level/Powerup.h"
#include "foundation/RescueGingerManSize.h"

class BoardCodeTable {
 public:
  // --- the level codes' converters (MapData's class-wide ones answer with these)
  // Throws LevelDataError for a malformed code or a value outside its family.
  static IBlockType GetBlockTypeFromString(const std::string& code);
  static ChipType GetChipTypeFromString(const std::string& code);
  static int GetChipColorFromString(const std::string& code);
  // The chip code of a kind and colour; "N" and the colour for kinds without one.
  static std::string GetChipJsonFormat(ChipType kind, int colour);

  // Code the level writer produces for a block kind; "" for kinds written
  // some other way (ribbon, yarn) or not at all.
  static std::string BlockCode(IBlockType kind);
  // 2 when the block sits over a chip (the cell keeps it), else 1.
  static int BlockLayer(IBlockType kind);
  // The seven number chocolates, "O13.0" to "O13.6".
  static bool IsNumberChocolate(IBlockType kind);

  // Chip code of a kind. Coloured kinds take the colour digit (1..6 in level
  // data); the other kinds ignore it. "" for kinds that have no code.
  // Drop lists write a random plain chip as "0"; that is their own rule.
  static std::string ChipCode(ChipType kind, int colour);
  static Powerup ChipPowerup(ChipType kind);

  // Letter after "N" and the colour digit in a cell's chip token; "" for none.
  static std::string PowerupLetter(Powerup power);
  static ChipType PowerupChip(Powerup power);

  // Goal item of a collect code; Null for any code that names no goal.
  static CollectBlockType CollectTypeOfGoalCode(const std::string& code);
  // Every collect code of a goal item; empty for items without one.
  static const std::vector<std::string>& GoalCodes(CollectBlockType type);

  static std::string RescueGingerManSizeName(RescueGingerManSize size);
  static std::optional<RescueGingerManSize> RescueGingerManSizeFromName(const std::string& name);
  static std::string GoalTargetName(GoalTarget target);
};
