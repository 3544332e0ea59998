#include "level/LevelRowMaker.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "level/LevelText.h"
#include "level/MapBoardData.h"
#include "level/MapData.h"

namespace {

int installs = 0;  // never reset: see InstallCount

// Whether taking the rows into the catalogue and reading every level gave
// no warning: the conditions of the two warnings the level reader gives
// there (a sub-board row with no place, a collect goal that is no pair). A
// load that keeps the model must not lose a warning the full work logs.
bool TakenQuietly(const std::vector<PacketGameMapData>& maps) {
  for (const PacketGameMapData& row : maps) {
    const auto level = MapData::dicServerGameData.find(row.gid);
    if (level == MapData::dicServerGameData.end()) continue;
    const int32_t count = level->second.map_count;
    if (count < 0 || count > MapData::MaxMapCount || row.mid < 1 || row.mid > count) return false;
  }
  for (const auto& [gid, row] : MapData::dicServerGameData) {
    if (row.collect_data.empty()) continue;
    for (const std::string& entry : LevelText::Split(row.collect_data, ','))
      if (LevelText::Split(entry, ':').size() != 2) return false;
  }
  return true;
}

// The first level of the catalogue that is no playable level: a sub-board
// it names is missing, or the level reader refuses it.
std::optional<std::string> CatalogueFault() {
  for (const auto& [gid, row] : MapData::dicServerGameData) {
    const std::string level = "level " + std::to_string(gid);
    if (row.map_count < 1) return level + " names no sub-board";
    const auto places = MapData::dicArrayServerMapData.find(gid);
    if (places == MapData::dicArrayServerMapData.end())
      return level + " has none of its " + std::to_string(row.map_count) + " sub-boards";
    for (size_t i = 0; i < places->second.size(); ++i)
      if (!places->second[i]) return level + " lacks sub-board " + std::to_string(i + 1);
    try {
      MapData built(gid);
    } catch (const std::exception& e) {
      return level + ": " + e.what();
    }
  }
  return std::nullopt;
}

}  // namespace

PacketGameLevelData LevelRowMaker::LevelRow(const MapData& mapData) {
  PacketGameLevelData row;
  row.ab_test = "a";
  row.collect_data = mapData.GetCollectJsonFormat();
  row.game_mode = static_cast<int32_t>(mapData.target);
  row.gid = mapData.gid;
  row.map_count = mapData.SubMapCount();
  row.map_mode = mapData.GetParamJsonFormat();
  row.move_count = mapData.moveCount;
  row.res_level = mapData.bonusOpenConditionLevel;
  row.res_star = mapData.bonusOpenConditionStarCount;
  row.star_point_1 = mapData.scorePoint[0];
  row.star_point_2 = mapData.scorePoint[1];
  row.star_point_3 = mapData.scorePoint[2];
  return row;
}

PacketGameMapData LevelRowMaker::MapRow(int32_t gid, int32_t mid, GoalTarget goalTarget, const MapBoardData& board) {
  PacketGameMapData row;
  row.board_data = board.GetBoardJsonFormat(goalTarget);
  row.drop_block_prob = board.GetDropBlockProbJsonFormat();
  row.gid = gid;
  row.map_param = board.GetMapParamJsonFormat();
  row.mid = mid;
  row.moving = board.GetMovingJsonFormat();
  row.road = board.GetRoadJsonFormat();
  row.rotation = board.GetRotaitonJsonFormat();
  const std::string plain = board.GetGeneratorDropJsonFormat();
  const std::string special = board.GetGeneratorSpecialDropJsonFormat();
  row.drop = plain.empty() ? special : plain + "," + special;
  return row;
}

void LevelRowMaker::AddNewServerData(int32_t gid_, const MapData& mapData) {
  PacketGameLevelData level = LevelRow(mapData);
  level.gid = gid_;
  level.map_count = 1;
  MapData::dicServerGameData.insert_or_assign(gid_, level);
  std::vector<std::optional<PacketGameMapData>> places(1);
  if (!mapData.listBoardData.empty()) {
    places[0] = MapRow(gid_, 1, mapData.target, *mapData.listBoardData.front());
  }
  MapData::dicArrayServerMapData.insert_or_assign(gid_, std::move(places));
}

void LevelRowMaker::CopyAndPasteGameData(int32_t toGid, int32_t fromGid) {
  const MapData source(fromGid);

  std::optional<PacketGameLevelData> oldLevel;
  if (const auto it = MapData::dicServerGameData.find(toGid); it != MapData::dicServerGameData.end()) oldLevel = it->second;
  std::optional<std::vector<std::optional<PacketGameMapData>>> oldBoards;
  if (const auto it = MapData::dicArrayServerMapData.find(toGid); it != MapData::dicArrayServerMapData.end()) oldBoards = it->second;

  PacketGameLevelData copy = LevelRow(source);
  copy.gid = toGid;
  MapData::dicServerGameData.insert_or_assign(toGid, copy);
  std::vector<std::optional<PacketGameMapData>> copiedBoards;
  if (const auto it = MapData::dicArrayServerMapData.find(fromGid); it != MapData::dicArrayServerMapData.end()) {
    for (const auto& place : it->second) {
      copiedBoards.push_back(place);
      if (copiedBoards.back()) copiedBoards.back()->gid = toGid;
    }
  }
  MapData::dicArrayServerMapData.insert_or_assign(toGid, std::move(copiedBoards));

  if (MapData::hooks.editorChangeLevel) MapData::hooks.editorChangeLevel(MapData::main ? MapData::main->gid : toGid);
  if (MapData::main) {
    const int oldCount = oldLevel ? oldLevel->map_count : 0;
    MapData::main->receivedServerMapCount = oldCount;
    for (int i = std::max(0, oldCount); i < std::min(source.SubMapCount(), MapData::main->SubMapCount()); ++i) {
      MapData::main->listBoardData[static_cast<std::size_t>(i)]->isNewMap = true;
    }
  }

  if (oldLevel) {
    MapData::dicServerGameData.insert_or_assign(toGid, *oldLevel);
  } else {
    MapData::dicServerGameData.erase(toGid);
  }
  if (oldBoards) {
    MapData::dicArrayServerMapData.insert_or_assign(toGid, *oldBoards);
  } else {
    MapData::dicArrayServerMapData.erase(toGid);
  }
}

std::optional<std::string> LevelRowMaker::InstallLevelPair(const std::vector<PacketGameLevelData>& levels,
                                                           const std::vector<PacketGameMapData>& maps, bool* quiet) {
  ++installs;
  if (quiet != nullptr) *quiet = false;
  auto oldLevels = std::exchange(MapData::dicServerGameData, {});
  auto oldMaps = std::exchange(MapData::dicArrayServerMapData, {});
  const int oldEpisode = MapData::MaxEpisode;
  MapData::ReceiveServerGameData(levels);
  MapData::ReceiveServerMapData(maps);
  std::optional<std::string> reason = CatalogueFault();
  if (reason) {
    MapData::dicServerGameData = std::move(oldLevels);
    MapData::dicArrayServerMapData = std::move(oldMaps);
    MapData::MaxEpisode = oldEpisode;
  } else if (quiet != nullptr) {
    *quiet = TakenQuietly(maps);
  }
  return reason;
}

int LevelRowMaker::InstallCount() { return installs; }
