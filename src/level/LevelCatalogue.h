#pragma once
// The level catalogue: every level row and sub-board row the server tables
// delivered, by level number, from which a level is built (MapData(catalogue,
// gid)). The game's one belongs to the table store
// (ServerDataTable::Catalogue()); a tool that checks rows holds its own.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "level/GoalTarget.h"
#include "level/PacketGameLevelData.h"
#include "level/PacketGameMapData.h"

class MapData;

class LevelCatalogue {
 public:
  int MaxEpisode = 1;  // episodes of the levels below 10000
  std::map<int32_t, PacketGameLevelData> dicServerGameData;
  // Per level, its sub-board rows: the row with mid m at place m - 1; empty
  // places hold nothing.
  std::map<int32_t, std::vector<std::optional<PacketGameMapData>>> dicArrayServerMapData;

  // The first row of a level number wins.
  void ReceiveServerGameData(const std::vector<PacketGameLevelData>& rows);
  // Rows of an unknown level, or with no place under their level's
  // map_count, are dropped.
  void ReceiveServerMapData(const std::vector<PacketGameMapData>& rows);
  // Editor reloads of one known level.
  void UpdateServerGameData(int32_t gid, const std::vector<PacketGameLevelData>& answer);
  void UpdateServerMapData(int32_t gid, const std::vector<PacketGameMapData>& answer);

  int LevelCount() const { return static_cast<int>(dicServerGameData.size()); }
  bool HasLevel(int32_t gid) const { return dicServerGameData.contains(gid); }
  // The greatest level number with a row; 0 when there is none.
  int32_t HighestLevel() const { return dicServerGameData.empty() ? 0 : dicServerGameData.rbegin()->first; }
  GoalTarget GetGoalTarget(int level) const;
  bool IsHardLevel(int level) const;
  // Dormant: a score level that asks for a made special.
  bool IsCollectMakeSpecial(int level) const;

  // Level `gid` built from its rows; nullptr, with the reason in `why`, when
  // it has no row (the defaults would not be that level) or a row of it does
  // not read.
  std::unique_ptr<MapData> ReadLevel(int32_t gid, std::string& why) const;
  // Level `gid` becomes the current level (`MapData::main`) when it reads;
  // else the reason is logged and the current level stays.
  bool ReadMain(int32_t gid) const;

  friend bool operator==(const LevelCatalogue&, const LevelCatalogue&) = default;
};
