#include "board/MatchScan.h"

#include <algorithm>

#include "board/BoardManager.h"
#include "board/GameMain.h"
#include "board/MapBoardData.h"
#include "board/MapData.h"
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

MatchScan::MatchScan(const BoardManager& board) {
  static constexpr auto kAllEnds = Filled<Stride * Stride, kEnds>();
  colours_ = kAllEnds;
  matchable_.fill(-1);
  const MapBoardData* data = board.boardData;
  // A run stops at the board's width and height as at the grid's edge.
  const int width = data != nullptr ? data->width : MapData::MaxWidth;
  const int height = data != nullptr ? data->height : MapData::MaxHeight;
  // Per key: no cell or no chip link; a link that RuledOut cannot judge; a
  // cell standing at its key that is its link's cell.
  constexpr uint8_t kUnlinked = 0, kLinked = 1, kStanding = 2;
  std::array<uint8_t, SlotTable::Size> kind{};
  // Each cell as GetSlot answers it: an empty entry of the table holds no cell.
  for (int x = 0; x < 9; ++x)
    for (int y = 0; y < 9; ++y) {
      if (data != nullptr && !data->slots.Unchecked(x, y)) continue;
      Slot* cell = board.slots.Get(x * 9 + y);
      if (cell == nullptr) continue;
      cells_[static_cast<std::size_t>(x * 9 + y)] = cell;
      const std::size_t i = Index(x, y);
      // Slot::GetChip, without the call.
      const SlotForChip* link = cell->slotForChip;
      Chip* chip = link != nullptr ? link->GetChip() : nullptr;
      chips_[i] = chip;
      if (chip != nullptr && cell->canBeCrush && x < width && y < height) colours_[i] = chip->id;
      // Only a cell that stands at its own key and is its chip link's cell
      // may be ruled out on the table alone: its chip is then the one
      // MatchAnaliz would take.
      if (link != nullptr) kind[static_cast<std::size_t>(x * 9 + y)] =
          cell->x == x && cell->y == y && link->slot == cell ? kStanding : kLinked;
    }
  // Once the table is full: the cells a search asks, in the order it walks them.
  for (int x = 0; x < 9; ++x)
    for (int y = 0; y < 9; ++y) {
      const int key = x * 9 + y;
      const uint8_t k = kind[static_cast<std::size_t>(key)];
      if (k == kUnlinked) continue;
      const Chip* chip = chips_[Index(x, y)];
      if (k == kLinked || (chip != nullptr && MayMatch(x, y, chip->id)))
        candidates_[static_cast<std::size_t>(candidateCount_++)] = key;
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
