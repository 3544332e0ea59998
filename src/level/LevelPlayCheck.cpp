/*
 * Finds the first reason why a level that reads could still not be played. Check takes the moves
 * first, then the goals, then each sub-board, and any fault leaves as a LevelDataError that
 * already carries its row. The goals are judged against all boards of the level together, the
 * boards one by one against the row each was read from.
 */
#include "level/LevelPlayCheck.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "level/LevelLimits.h"
#include "level/CollectBlockType.h"
#include "level/LevelDataError.h"
#include "level/MapBoardData.h"
#include "level/MapData.h"

namespace {

constexpr int kCells = LevelLimits::MaxWidth * LevelLimits::MaxHeight;

// Whether a sub-board can ever put a chip of level colour `colour` (1..6) on
// the board: from its refill weights, a chip placed in a cell, a number
// chocolate of that colour, or a generator's list.
bool Brings(const MapBoardData& board, int colour) {
  // The weights count colours from 0: colour 3 reads dropBlockProb[2]. A weight above 0 is enough,
  // and the cells need no look.
  if (board.dropBlockProb[static_cast<std::size_t>(colour - 1)] > 0) return true;
  for (int x = 0; x < LevelLimits::MaxWidth; ++x)
    for (int y = 0; y < LevelLimits::MaxHeight; ++y) {
      // A chip or block stored at a cell that does not exist does not count.
      if (!board.slots.At(x, y)) continue;
      if (board.chips.At(x, y) == colour) return true;
      // This relies on the number chocolates following IBlockType::NumberChocolate in colour
      // order, so reordering that enum would break the test.
      if (static_cast<int>(board.blocks.At(x, y)) == static_cast<int>(IBlockType::NumberChocolate) + colour) return true;
    }
  for (const auto& [cell, list] : board.dicGeneratorDropBlock)
    for (const MapDataDropBlock& drop : list.dropBlocks)
      if (drop.chipColor == colour) return true;
  // Entries of a special list carry a weight, and one with weight 0 does not bring its colour.
  for (const auto& [cell, list] : board.dicGeneratorSpecialDropBlock)
    for (const MapDataDropProbBlock& drop : list.dropBlocks)
      if (drop.chipColor == colour && drop.prob > 0) return true;
  return false;
}

void CheckGoals(const MapData& level) {
  for (std::size_t i = 0; i < level.collectBlocks.size(); ++i) {
    const MapDataCollectBlock& goal = level.collectBlocks[i];
    if (goal.blockType.empty()) continue;  // no goal in this slot
    const std::string position = "goal " + std::to_string(i + 1) + " '" + goal.blockType + "'";
    auto fail = [&](const std::string& detail) {
      throw LevelDataError(level.gid, std::nullopt, "collect_data", position, detail);
    };
    if (goal.count < 1) fail("asks for " + std::to_string(goal.count) + ", at least 1");
    const CollectBlockType kind = goal.GetCollectBlockType();
    if (kind == CollectBlockType::Null) fail("names no goal");
    // NormalRed gives colour 1 and the kind two after it colour 3. A kind outside 1..6 is no
    // colour goal, so no board is asked for it.
    const int colour = static_cast<int>(kind) - static_cast<int>(CollectBlockType::NormalRed) + 1;
    if (colour < 1 || colour > LevelLimits::MaxBlockColor) continue;
    // One board that brings the colour is enough, since the goal belongs to the whole level.
    const bool brought = std::any_of(level.listBoardData.begin(), level.listBoardData.end(),
                                     [colour](const auto& board) { return Brings(*board, colour); });
    if (!brought) fail("colour " + std::to_string(colour) + " is brought by none of the level's boards");
  }
}

}  // namespace

void LevelPlayCheck::CheckBoard(const PacketGameMapData& row, const MapBoardData& board) {
  auto fail = [&](const std::string& detail) { throw LevelDataError(row.gid, row.mid, "board_data", "", detail); };
  if (row.board_data.empty() || row.board_data == "NULL") fail("empty, a board has " + std::to_string(kCells) + " cells");
  // Cells are counted by their commas: 80 commas make 81 codes. An empty text would count as one
  // code, which is why it is refused above with its own message.
  const auto codes = std::count(row.board_data.begin(), row.board_data.end(), ',') + 1;
  if (codes != kCells) fail(std::to_string(codes) + " cell codes, a board has " + std::to_string(kCells));
  bool any = false;
  for (int x = 0; x < LevelLimits::MaxWidth && !any; ++x)
    for (int y = 0; y < LevelLimits::MaxHeight && !any; ++y) any = board.slots.At(x, y);
  if (!any) fail("no cell of the board exists");
}

void LevelPlayCheck::CheckMoves(const MapData& level) {
  if (level.orgMoveCount < 1)
    throw LevelDataError(level.gid, std::nullopt, "move_count", "",
                         std::to_string(level.orgMoveCount) + " moves, a level needs at least 1");
}

void LevelPlayCheck::Check(const LevelCatalogue& catalogue, const MapData& level) {
  CheckMoves(level);
  CheckGoals(level);
  const auto places = catalogue.dicArrayServerMapData.find(level.gid);
  if (places == catalogue.dicArrayServerMapData.end()) return;  // the build refuses a level without boards
  // `board` moves on only for filled places, so with places 1 and 3 filled they pair with boards 0
  // and 1. This needs listBoardData to hold the boards in mid order without gaps.
  std::size_t board = 0;
  for (const auto& place : places->second) {
    if (!place) continue;
    if (board >= level.listBoardData.size()) break;
    CheckBoard(*place, *level.listBoardData[board++]);
  }
}
