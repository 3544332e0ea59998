#pragma once
// The server-table rows the level editor saves, made from the level model:
// the rows are records of the server link, the model is the board's.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "level/GoalTarget.h"
#include "level/PacketGameLevelData.h"
#include "level/PacketGameMapData.h"

class MapBoardData;
class MapData;

class LevelRowMaker {
 public:
  // The level row of a level model.
  static PacketGameLevelData LevelRow(const MapData& mapData);
  // The row of a sub-board; the cells are written for `goalTarget`.
  static PacketGameMapData MapRow(int32_t gid, int32_t mid, GoalTarget goalTarget, const MapBoardData& board);

  // Puts level and sub-board rows into the level model when they check:
  // every sub-board each level names present, every level built by the
  // level reader. Otherwise the model keeps what it had and the reason is
  // returned. The table store takes its pairs through this.
  static std::optional<std::string> InstallLevelPair(const std::vector<PacketGameLevelData>& levels,
                                                     const std::vector<PacketGameMapData>& maps);
  // True while the catalogue is, value for value, what the last
  // InstallLevelPair put there, and that install logged no warning; false
  // after a refused install, a reset, or any change of the catalogue.
  static bool HoldsInstalledPair();
};
