#pragma once
// A level whose rows read may still be one no player can start or finish:
// no moves, a goal of nothing or of a colour none of its boards brings, a
// board that is not 81 cells or has none. The table store refuses such rows
// as it refuses rows that do not read, so they are never cached.
#include "level/LevelCatalogue.h"

class MapBoardData;
class MapData;
class PacketGameMapData;

class LevelPlayCheck {
 public:
  // Throws a LevelDataError naming the level, and the sub-board and cell or
  // goal at fault, for the first fault of `level` as built from `catalogue`.
  static void Check(const LevelCatalogue& catalogue, const MapData& level);
  // The parts of Check that need no other row: the level's moves, and one
  // sub-board (`board` read from `row`).
  static void CheckMoves(const MapData& level);
  static void CheckBoard(const PacketGameMapData& row, const MapBoardData& board);
};
