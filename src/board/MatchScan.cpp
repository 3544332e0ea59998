#include "board/MatchScan.h"

#include <algorithm>

#include "board/BoardManager.h"
#include "board/GameMain.h"
#include "board/MapBoardData.h"
#include "board/MapData.h"
#include "board/Slot.h"
#include "board/SlotForChip.h"

MatchScan::MatchScan(const BoardManager& board) {
  colours_.fill(kEnds);
  matchable_.fill(-1);
  // A run stops at the board's width and height as at the grid's edge.
  const int width = board.boardData != nullptr ? board.boardData->width : MapData::MaxWidth;
  const int height = board.boardData != nullptr ? board.boardData->height : MapData::MaxHeight;
  // The filled entries of the board's table, each as GetSlot answers it.
  for (const auto& [key, ref] : board.slots) {
    const int x = key / 9, y = key % 9;
    if (board.boardData != nullptr && !board.boardData->slots.Unchecked(x, y)) continue;
    Slot* cell = ref.Get();
    cells_[static_cast<std::size_t>(key)] = cell;
    if (cell == nullptr) continue;
    const std::size_t i = Index(x, y);
    Chip* chip = cell->GetChip();
    chips_[i] = chip;
    if (chip != nullptr && cell->canBeCrush && x < width && y < height) colours_[i] = chip->id;
  }
}

bool MatchScan::NoMatchAt(int x, int y, const Slot& cell) const {
  // Only a cell that stands at its own key and is its chip link's cell: the
  // chip the scan holds for it is then the one MatchAnaliz would take.
  if (!OnGrid(x, y) || cell.x != x || cell.y != y || cell.slotForChip == nullptr || cell.slotForChip->slot != &cell)
    return false;
  const Chip* chip = chips_[Index(x, y)];
  return chip == nullptr || !MayMatch(x, y, chip->id);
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
