#include "board/MatchScan.h"

#include <algorithm>

#include "board/BoardManager.h"
#include "board/GameMain.h"
#include "board/MapBoardData.h"
#include "board/MapData.h"
#include "board/Slot.h"

MatchScan::MatchScan(const BoardManager& board) {
  colours_.fill(kEnds);
  matchable_.fill(-1);
  // A run stops at the board's width and height as at the grid's edge.
  const int width = board.boardData != nullptr ? board.boardData->width : MapData::MaxWidth;
  const int height = board.boardData != nullptr ? board.boardData->height : MapData::MaxHeight;
  for (int x = 0; x < 9; ++x)
    for (int y = 0; y < 9; ++y) {
      Slot* cell = board.GetSlot(x, y);
      cells_[static_cast<std::size_t>(x * 9 + y)] = cell;
      if (cell == nullptr) continue;
      const std::size_t i = Index(x, y);
      Chip* chip = cell->GetChip();
      chips_[i] = chip;
      if (chip != nullptr && cell->canBeCrush && x < width && y < height) colours_[i] = chip->id;
    }
}

int MatchScan::Run(int x, int y, int dx, int dy, int colour, int* potential) {
  // A cell moved off the grid (a dug board) walks the board itself.
  if (!OnGrid(x, y) || colour == kEnds) return GameMain::MatchRun(x, y, dx, dy, colour, potential, nullptr);
  const auto step = static_cast<std::ptrdiff_t>(dx * Stride + dy);
  auto i = static_cast<std::ptrdiff_t>(Index(x, y)) + step;
  int n = 0;
  // The colour is not kEnds, so the border ends every run.
  while (colours_[static_cast<std::size_t>(i)] == colour && MatchableAt(static_cast<std::size_t>(i))) {
    if (potential != nullptr) *potential += chips_[static_cast<std::size_t>(i)]->GetPotential();
    ++n;
    i += step;
  }
  return n;
}
