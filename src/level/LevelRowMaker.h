#pragma once
// The level and sub-board rows made from the level model (what the level
// editor saves), and a catalogue's checked install of a pair of rows.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "level/GoalTarget.h"
#include "level/PacketGameLevelData.h"
#include "level/PacketGameMapData.h"

class LevelCatalogue;
class MapBoardData;
class MapData;

class LevelRowMaker {
 public:
  // The level row of a level model.
  static PacketGameLevelData LevelRow(const MapData& mapData);
  // The row of a sub-board; the cells are written for `goalTarget`.
  static PacketGameMapData MapRow(int32_t gid, int32_t mid, GoalTarget goalTarget, const MapBoardData& board);

  // --- a catalogue's writes that make rows from a model
  // Dormant: adds a level row and one sub-board row (mid 1) made from the model.
  static void AddNewServerData(LevelCatalogue& catalogue, int32_t gid, const MapData& mapData);
  // Editor: the editor's model holds a copy of level `fromGid` as level
  // `toGid`, while the catalogue still holds what the server has.
  static void CopyAndPasteGameData(LevelCatalogue& catalogue, int32_t toGid, int32_t fromGid);

  // Puts level and sub-board rows into the catalogue when they check: every
  // sub-board each level names present, every level built by the level
  // reader. Otherwise the catalogue keeps what it had and the reason is
  // returned. `quiet`, when given, tells whether an install logged no
  // warning. The table store takes its pairs through this.
  static std::optional<std::string> InstallLevelPair(LevelCatalogue& catalogue,
                                                     const std::vector<PacketGameLevelData>& levels,
                                                     const std::vector<PacketGameMapData>& maps,
                                                     bool* quiet = nullptr);
  // How many pairs InstallLevelPair checked (taken or refused) since the
  // process started; it only grows, so a caller can tell whether a load
  // made the model again.
  static int InstallCount();
};
