#pragma once
// One search of the board for matches, as it stands: each cell is looked up
// once, and each chip asked once whether it can match, however many runs
// pass over it. Nothing on the board may change while a scan lives; a move
// search that tries swaps on the links alone keeps one while the links and
// the chips stand as they are.
#include <array>
#include <climits>
#include <cstdint>

#include "board/pieces/Chip.h"

class BoardManager;
class Slot;

class MatchScan {
 public:
  // With `keepCells`, the scan of a move search: it also keeps each cell,
  // so that a run can read two cells' chips exchanged.
  explicit MatchScan(const BoardManager& board, bool keepCells = false);

  // Chip::IsMatchable of `c` (not nullptr), the chip of the cell at (x, y) or another one.
  bool Matchable(int x, int y, const Chip* c) {
    // Only an entry a run can pass holds this scan's chip.
    if (OnGrid(x, y))
      if (const std::size_t i = Index(x, y); colours_[i] != kEnds && chips_[i] == c) return MatchableAt(i);
    return c->IsMatchable();
  }

  // False when no axis through (x, y) has two chips of `colour` beside it
  // on crushable cells, matchable or not: then no run can make a match, and
  // no chip needs asking.
  bool MayMatch(int x, int y, int colour) const { return !OnGrid(x, y) || MayMatchAt(Index(x, y), colour); }

  // The cells whose chip link holds a chip and whose MatchAnaliz might find
  // a match (a chip with a run of its colour beside it, or a cell the table
  // cannot judge), in key order: the only cells a search of the whole board
  // needs to ask.
  Slot* const* CandidatesBegin() const { return candidates_.data(); }
  Slot* const* CandidatesEnd() const { return candidates_.data() + candidateCount_; }

  // GameMain::MatchRun without the cells: the count of matchable chips of
  // `colour` on crushable cells from (x, y) by (dx, dy), adding their potential.
  int Run(int x, int y, int dx, int dy, int colour, int* potential);

  // True when RunSwapped can answer the runs from (x, y) of `colour`: a scan
  // that keeps its cells, a cell on the grid and a colour a run can have.
  bool CoversSwapped(int x, int y, int colour) const { return keepCells_ && OnGrid(x, y) && colour != kEnds; }
  // Run with the chips of cells `a` and `b` exchanged: the count of matchable
  // chips of `colour` on crushable cells, adding their potential. Only where
  // CoversSwapped; whether a chip can match must not depend on its cell.
  int RunSwapped(int x, int y, int dx, int dy, int colour, const Slot& a, const Slot& b, int* potential);

 private:
  // The grid with a border of one entry on each side, where every run ends.
  static constexpr int Stride = 11;
  // The colour of an entry no run goes through: no cell, not crushable, no
  // chip, past the board's width or height, or the border.
  static constexpr int kEnds = INT_MIN;

  template <bool KeepCells>
  void Fill(const BoardManager& board);
  static bool OnGrid(int x, int y) { return x >= 0 && x < 9 && y >= 0 && y < 9; }
  static std::size_t Index(int x, int y) { return static_cast<std::size_t>((x + 1) * Stride + (y + 1)); }
  bool MayMatchAt(std::size_t i, int colour) const {
    if (colour == kEnds) return true;
    const auto same = [&](std::size_t at) { return colours_[at] == colour; };
    const std::size_t right = i + Stride, left = i - Stride;
    // Two beside it on one axis: both on one side, or one on each side.
    if (same(right) ? (same(left) || same(right + Stride)) : (same(left) && same(left - Stride))) return true;
    const std::size_t up = i + 1, down = i - 1;
    return same(up) ? (same(down) || same(up + 1)) : (same(down) && same(down - 1));
  }
  bool MatchableAt(std::size_t i) {
    if (matchable_[i] < 0) matchable_[i] = chips_[i]->IsMatchable() ? 1 : 0;
    return matchable_[i] != 0;
  }

  std::array<int, Stride * Stride> colours_;
  // Filled only at the entries of cells with a chip, and read only there: a
  // run passes only entries whose colour is not kEnds.
  std::array<Chip*, Stride * Stride> chips_;
  std::array<int8_t, Stride * Stride> matchable_;  // -1 until asked
  std::array<Slot*, 81> candidates_;
  // With keepCells: each entry's cell inside the board's width and height, else nullptr.
  bool keepCells_ = false;
  std::array<const Slot*, Stride * Stride> cellAt_;
  int candidateCount_ = 0;
};
