/*
 * Turns a level model back into table rows, and installs delivered rows into a catalogue only
 * after every level in them has been built and checked. The writers ask the model and its boards
 * for the text of each column, so the row format itself lives there. An install works on a
 * catalogue of its own and replaces the caller's at the end, so a refused pair changes nothing.
 * The editor's copy instead changes the caller's catalogue for a while and puts the old rows back.
 */
#include "level/LevelRowMaker.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "level/LevelCatalogue.h"
#include "level/LevelPlayCheck.h"
#include "level/LevelText.h"
#include "level/MapBoardData.h"
#include "level/MapData.h"

namespace {

int installs = 0;  // never reset: see InstallCount

// Whether taking the rows into the catalogue and reading every level gave
// no warning: the conditions of the two warnings the level reader gives
// there (a sub-board row with no place, a collect goal that is no pair). A
// load that keeps the model must not lose a warning the full work logs.
bool TakenQuietly(const LevelCatalogue& catalogue, const std::vector<PacketGameMapData>& maps) {
  for (const PacketGameMapData& row : maps) {
    const auto level = catalogue.dicServerGameData.find(row.gid);
    // A row of an unknown level is passed over here: it does not make the load count as noisy.
    if (level == catalogue.dicServerGameData.end()) continue;
    const int32_t count = level->second.map_count;
    // The place must lie in 1..map_count, and a map_count outside 0..MaxMapCount gives its rows no
    // place at all.
    if (count < 0 || count > MapData::MaxMapCount || row.mid < 1 || row.mid > count) return false;
  }
  for (const auto& [gid, row] : catalogue.dicServerGameData) {
    if (row.collect_data.empty()) continue;
    // "a:3" splits into two pieces and is a pair. A trailing comma leaves an empty last entry,
    // which splits into one piece, so the answer is false.
    for (const std::string& entry : LevelText::Split(row.collect_data, ','))
      if (LevelText::Split(entry, ':').size() != 2) return false;
  }
  return true;
}

// The first level of the catalogue that is no playable level: a sub-board
// it names is missing, the level reader refuses it, or it reads but cannot
// be played.
std::optional<std::string> CatalogueFault(const LevelCatalogue& catalogue) {
  // The map is ordered by level number, so the fault returned is that of the lowest faulty level;
  // later ones are not looked at.
  for (const auto& [gid, row] : catalogue.dicServerGameData) {
    const std::string level = "level " + std::to_string(gid);
    if (row.map_count < 1) return level + " names no sub-board";
    const auto places = catalogue.dicArrayServerMapData.find(gid);
    if (places == catalogue.dicArrayServerMapData.end())
      return level + " has none of its " + std::to_string(row.map_count) + " sub-boards";
    // Place i holds mid i + 1, so the message gives the number the row would have.
    for (size_t i = 0; i < places->second.size(); ++i)
      if (!places->second[i]) return level + " lacks sub-board " + std::to_string(i + 1);
    // Building the level is itself the test of its rows. What the reader or the play check throws
    // ends here and becomes the reason, with the level put before it.
    try {
      const MapData built(catalogue, gid);
      LevelPlayCheck::Check(catalogue, built);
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
  // The row stores the enum's number, so renumbering GoalTarget would change the meaning of rows
  // already saved.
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

// Only the model's first board is written, so map_count is set to 1 whatever the model says. A
// model without boards leaves that one place empty. Rows already held under this number are
// replaced.
void LevelRowMaker::AddNewServerData(LevelCatalogue& catalogue, int32_t gid_, const MapData& mapData) {
  PacketGameLevelData level = LevelRow(mapData);
  level.gid = gid_;
  level.map_count = 1;
  catalogue.dicServerGameData.insert_or_assign(gid_, level);
  std::vector<std::optional<PacketGameMapData>> places(1);
  if (!mapData.listBoardData.empty()) {
    places[0] = MapRow(gid_, 1, mapData.target, *mapData.listBoardData.front());
  }
  catalogue.dicArrayServerMapData.insert_or_assign(gid_, std::move(places));
}

void LevelRowMaker::CopyAndPasteGameData(LevelCatalogue& catalogue, int32_t toGid, int32_t fromGid) {
  // The source is built before any change, so a source level that does not read throws while the
  // catalogue is still untouched.
  const MapData source(catalogue, fromGid);

  // An empty optional records that `toGid` had no entry, which the restore at the end answers with
  // an erase.
  std::optional<PacketGameLevelData> oldLevel;
  if (const auto it = catalogue.dicServerGameData.find(toGid); it != catalogue.dicServerGameData.end()) oldLevel = it->second;
  std::optional<std::vector<std::optional<PacketGameMapData>>> oldBoards;
  if (const auto it = catalogue.dicArrayServerMapData.find(toGid); it != catalogue.dicArrayServerMapData.end()) oldBoards = it->second;

  PacketGameLevelData copy = LevelRow(source);
  copy.gid = toGid;
  catalogue.dicServerGameData.insert_or_assign(toGid, copy);
  std::vector<std::optional<PacketGameMapData>> copiedBoards;
  if (const auto it = catalogue.dicArrayServerMapData.find(fromGid); it != catalogue.dicArrayServerMapData.end()) {
    // Empty places are copied too, so that mid m stays at place m - 1. Only the gid of a filled
    // row changes.
    for (const auto& place : it->second) {
      copiedBoards.push_back(place);
      if (copiedBoards.back()) copiedBoards.back()->gid = toGid;
    }
  }
  catalogue.dicArrayServerMapData.insert_or_assign(toGid, std::move(copiedBoards));

  // The hook must run between the swap and the restore: what it reads from the catalogue as level
  // `toGid` is then the copy.
  if (MapData::hooks.editorChangeLevel) MapData::hooks.editorChangeLevel(MapData::main ? MapData::main->gid : toGid);
  if (MapData::main) {
    const int oldCount = oldLevel ? oldLevel->map_count : 0;
    MapData::main->receivedServerMapCount = oldCount;
    // Boards beyond those `toGid` had before are marked new. With an old map_count of 2 and four
    // sub-boards in both models, indices 2 and 3 are marked; a level that had no row starts at 0.
    for (int i = std::max(0, oldCount); i < std::min(source.SubMapCount(), MapData::main->SubMapCount()); ++i) {
      MapData::main->listBoardData[static_cast<std::size_t>(i)]->isNewMap = true;
    }
  }

  // Both maps go back to what they held, so the copy lives on only in the editor's model.
  if (oldLevel) {
    catalogue.dicServerGameData.insert_or_assign(toGid, *oldLevel);
  } else {
    catalogue.dicServerGameData.erase(toGid);
  }
  if (oldBoards) {
    catalogue.dicArrayServerMapData.insert_or_assign(toGid, *oldBoards);
  } else {
    catalogue.dicArrayServerMapData.erase(toGid);
  }
}

std::optional<std::string> LevelRowMaker::InstallLevelPair(LevelCatalogue& catalogue,
                                                           const std::vector<PacketGameLevelData>& levels,
                                                           const std::vector<PacketGameMapData>& maps, bool* quiet) {
  // Counted before the check, so a refused pair counts as well.
  ++installs;
  if (quiet != nullptr) *quiet = false;
  LevelCatalogue taken;
  taken.ReceiveServerGameData(levels);
  taken.ReceiveServerMapData(maps);
  std::optional<std::string> reason = CatalogueFault(taken);
  if (reason) return reason;
  // This reads `taken` and so has to come before the move below. A refused pair has already
  // returned, with `quiet` still false.
  if (quiet != nullptr) *quiet = TakenQuietly(taken, maps);
  catalogue = std::move(taken);
  return std::nullopt;
}

int LevelRowMaker::InstallCount() { return installs; }
