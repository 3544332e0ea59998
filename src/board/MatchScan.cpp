#include "board/MatchScan.h"

#include <algorithm>

#include "board/BoardManager.h"
#include "board/GameMain.h"
#include "level/MapBoardData.h"
#include "level/MapData.h"
#include "board/Slot.h"
#include "board/SlotForChip.h"
#include "board/SlotTable.h"

namespace {

// Every entry ends a run until the scan fills it; copied whole, which is
// cheaper than filling the table entry by entry every frame.
template <std::size_t N, int Value>
constexpr std::array<int, N> Filled() {
  std::array<int, N> a{};
  for (int& v : a) v = Value;
  return a;
}

}  // namespace

MatchScan::MatchScan(const BoardManager& board, bool keepCells) : keepCells_(keepCells) {
  static constexpr auto kAllEnds = Filled<Stride * Stride, kEnds>();
  colours_ = kAllEnds;
  matchable_.fill(-1);
  if (keepCells) {
    cellAt_.fill(nullptr);
    Fill<true>(board);
  } else {
    Fill<false>(board);
  }
}

template <bool KeepCells>
void MatchScan::Fill(const BoardManager& board) {
  const MapBoardData* data = board.boardData;
  // A run stops at the board's width and height as at the grid's edge.
  const int width = data != nullptr ? data->width : MapData::MaxWidth;
  const int height = data != nullptr ? data->height : MapData::MaxHeight;
  // The cells whose link holds a chip, in key order, by key and by table
  // entry. A link without a chip is no candidate: MatchAnaliz finds nothing
  // there. Only a cell that stands at its own key and is its chip link's
  // cell may be ruled out on the table alone: its chip is then the one
  // MatchAnaliz would take; the others are marked to be asked.
  constexpr uint8_t kAsk = 0x80;
  static_assert(Stride * Stride <= kAsk);
  std::array<Slot*, SlotTable::Size> cells;
  std::array<uint8_t, SlotTable::Size> entries;
  std::array<int, SlotTable::Size> ids;  // each chip's colour, read once
  int count = 0;
  // Each cell as GetSlot answers it: an empty entry of the table holds no cell.
  for (int x = 0; x < 9; ++x) {
    const bool inWidth = x < width;
    for (int y = 0; y < 9; ++y) {
      if (data != nullptr && !data->slots.Unchecked(x, y)) continue;
      Slot* cell = board.slots.Get(x * 9 + y);
      if (cell == nullptr) continue;
      const std::size_t i = Index(x, y);
      if (KeepCells && inWidth && y < height) cellAt_[i] = cell;
      // Slot::GetChip from the cell's own copy of its link: no liveness look-up.
      Chip* chip = cell->ChipHere();
      if (chip == nullptr) continue;
      const SlotForChip* link = cell->slotForChip;
      chips_[i] = chip;
      const int id = chip->id;
      if (cell->canBeCrush && inWidth && y < height) colours_[i] = id;
      const bool standing = cell->x == x && cell->y == y && link->slot == cell;
      cells[static_cast<std::size_t>(count)] = cell;
      ids[static_cast<std::size_t>(count)] = id;
      entries[static_cast<std::size_t>(count)] = static_cast<uint8_t>(standing ? i : i | kAsk);
      ++count;
    }
  }
  // Once the table is full: the cells a search asks, in the order it walks them.
  for (int n = 0; n < count; ++n) {
    const uint8_t entry = entries[static_cast<std::size_t>(n)];
    const std::size_t i = entry & ~kAsk;
    if ((entry & kAsk) != 0 || MayMatchAt(i, ids[static_cast<std::size_t>(n)]))
      candidates_[static_cast<std::size_t>(candidateCount_++)] = cells[static_cast<std::size_t>(n)];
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

int MatchScan::RunSwapped(int x, int y, int dx, int dy, int colour, const Slot& a, const Slot& b, int* potential) {
  const auto step = static_cast<std::ptrdiff_t>(dx * Stride + dy);
  auto i = static_cast<std::ptrdiff_t>(Index(x, y)) + step;
  int n = 0;
  // The border and every cell past the width and height hold no cell and the colour kEnds.
  for (;; i += step) {
    const auto at = static_cast<std::size_t>(i);
    const Slot* cell = cellAt_[at];
    if (cell == &a || cell == &b) {
      // Slot::GetChip of the other cell.
      const Chip* other = cell->canBeCrush ? (cell == &a ? b : a).GetChip() : nullptr;
      if (other == nullptr || other->id != colour || !other->IsMatchable()) break;
      *potential += other->GetPotential();
    } else {
      if (colours_[at] != colour || !MatchableAt(at)) break;
      *potential += chips_[at]->GetPotential();
    }
    ++n;
  }
  return n;
}
