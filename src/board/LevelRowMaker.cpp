/*
 * Turns a loaded level and its boards into flat catalogue rows, and swaps a whole set of such rows
 * into the static tables of MapData. The row builders only read their arguments, while the install
 * works on that shared state: it fills the tables first, then checks the levels against them, and
 * puts the former contents back when one fails. The returned text is the reason for a refusal; no
 * value means the new set stays.
 */
#include "board/LevelRowMaker.h"

#include <exception>
#include <string>
#include <utility>

#include "board/MapBoardData.h"
#include "board/MapData.h"

namespace {

// The first level of the catalogue that is no playable level: a sub-board
// it names is missing, or the level reader refuses it.
std::optional<std::string> CatalogueFault() {
  // The trial build comes last, so it runs only for a level whose listed sub-boards are all
  // present. An empty catalogue passes.
  for (const auto& [gid, row] : MapData::dicServerGameData) {
    const std::string level = "level " + std::to_string(gid);
    if (row.map_count < 1) return level + " names no sub-board";
    const auto places = MapData::dicArrayServerMapData.find(gid);
    if (places == MapData::dicArrayServerMapData.end())
      return level + " has none of its " + std::to_string(row.map_count) + " sub-boards";
    // The message counts from 1: a null entry at index 0 of level 12 gives "level 12 lacks
    // sub-board 1".
    for (size_t i = 0; i < places->second.size(); ++i)
      if (!places->second[i]) return level + " lacks sub-board " + std::to_string(i + 1);
    try {
      // Built only to see whether the constructor throws; the object is dropped at once.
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
  // A comma follows only a non-empty plain part: "A" and "B" give "A,B", while an empty plain part
  // gives just "B".
  row.drop = plain.empty() ? special : plain + "," + special;
  return row;
}

std::optional<std::string> LevelRowMaker::InstallLevelPair(const std::vector<PacketGameLevelData>& levels,
                                                       const std::vector<PacketGameMapData>& maps) {
  // Moves the old tables out for a possible rollback and leaves empty ones to fill.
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
  }
  return reason;
}
