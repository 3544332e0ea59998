/*
 * Searches a sub-board for the first fixture that does not fit its cells and reports it as a Fault
 * with field, place and detail. Find runs four checks, each reading the board and returning a
 * fault or nothing; they share no state, so their order only decides which fault is reported when
 * several exist. The three grid checks scan column by column, each column from y = 0 upward.
 */
#include "level/BoardFixtureCheck.h"

#include <set>

#include "level/MapBoardData.h"
#include "level/LevelLimits.h"
#include "foundation/Utils.h"

namespace {

std::string Cell(int x, int y) { return "cell (" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

std::optional<BoardFixtureCheck::Fault> Rescue(const MapBoardData& b) {
  for (int x = 0; x < LevelLimits::MaxWidth; ++x)
    for (int y = 0; y < LevelLimits::MaxHeight; ++y) {
      const RescueGingerManSize s = b.rescueGinerManSize.At(x, y);
      // Cells a figure already covers carry its size too; only its anchor has sub-position (0, 0).
      if (s == RescueGingerManSize::Null || b.rescueGingerManSubPosX.At(x, y) != 0 ||
          b.rescueGingerManSubPosY.At(x, y) != 0)
        continue;
      const int w = Utils::GetRescueGingerManSizeWidth(s), h = Utils::GetRescueGingerManSizeHeight(s);
      // The anchor is the figure's top left cell: the figure extends right from x and down from y.
      // With h = 3, an anchor at y = 2 reaches row 0 and fits, while y = 1 gives -1 and is a
      // fault.
      if (x + w > LevelLimits::MaxWidth || y - h + 1 < 0)
        return BoardFixtureCheck::Fault{"board_data", Cell(x, y),
                                        "a " + std::to_string(w) + "x" + std::to_string(h) +
                                            " rescue figure here leaves the board"};
    }
  return std::nullopt;
}

// Every walk from a rail start must come back to it on cells; a chain that
// simply ends is an open loop, which the build ends quietly.
std::optional<BoardFixtureCheck::Fault> Rails(const MapBoardData& b) {
  std::set<BoardPosition> done;
  for (int x = 0; x < LevelLimits::MaxWidth; ++x)
    for (int y = 0; y < LevelLimits::MaxHeight; ++y) {
      const BoardPosition start(x, y);
      // Cells of an earlier walk are skipped as starts, so a closed loop is followed once and not
      // once per cell.
      if (!b.GetSlot(x, y) || !b.rail.At(x, y) || done.contains(start)) continue;
      std::set<BoardPosition> walk;
      BoardPosition at = start;
      for (;;) {
        const auto next = b.dicRailNextPosition.find(at);
        if (next == b.dicRailNextPosition.end()) break;
        walk.insert(at);
        const BoardPosition to = next->second;
        if (!b.GetSlot(to.x, to.y))
          return BoardFixtureCheck::Fault{"board_data", Cell(at.x, at.y),
                                          "the rail points at (" + std::to_string(to.x) + ", " +
                                              std::to_string(to.y) + "), which holds no cell"};
        // Must come before the walk test below: the start is already in the set, so a properly
        // closed loop would otherwise be reported.
        if (to == start) break;
        // Meeting a walked cell other than the start, as in A to B to C to B, would circle for
        // ever without this exit.
        if (walk.contains(to))
          return BoardFixtureCheck::Fault{"board_data", Cell(x, y),
                                          "the rail starting here never comes back to it"};
        at = to;
      }
      done.insert(walk.begin(), walk.end());
    }
  return std::nullopt;
}

// The cells of each run between two buttons, as the build lays them.
std::optional<BoardFixtureCheck::Fault> Yarn(const MapBoardData& b) {
  auto yarnAt = [&b](int x, int y) { return b.yarn.Get(x, y, false); };
  for (int x = 0; x < LevelLimits::MaxWidth; ++x)
    for (int y = 0; y < LevelLimits::MaxHeight; ++y) {
      if (b.clothButton.At(x, y) <= 0 || !yarnAt(x, y)) continue;
      for (Side side : Utils::straightSides) {
        const int dx = Utils::SideOffsetX(side), dy = Utils::SideOffsetY(side);
        // Ends as the distance to the first cell without yarn or with a button. yarnAt is asked
        // first because it answers false off the board, where clothButton.At would throw.
        int d = 1;
        while (yarnAt(x + d * dx, y + d * dy) && b.clothButton.At(x + d * dx, y + d * dy) <= 0) ++d;
        if (!yarnAt(x + d * dx, y + d * dy)) continue;  // no button at the far end: no run
        // Covers the starting button up to, but not including, the far one: buttons at (2, 4) and
        // (5, 4) give d = 3 and x = 2, 3 and 4.
        for (int i = 0; i < d; ++i) {
          const int px = x + i * dx, py = y + i * dy;
          const IBlockType block = b.blocks.At(px, py);
          if (!b.GetSlot(px, py))
            return BoardFixtureCheck::Fault{"board_data", Cell(px, py), "yarn on a position without a cell"};
          if (block != IBlockType::None && block != IBlockType::Yarn)
            return BoardFixtureCheck::Fault{"board_data", Cell(px, py),
                                            "yarn on a cell that holds another obstacle"};
        }
      }
    }
  return std::nullopt;
}

std::optional<BoardFixtureCheck::Fault> SpecialDrops(const MapBoardData& b) {
  for (const auto& [at, table] : b.dicGeneratorSpecialDropBlock)
    for (const MapDataDropProbBlock& entry : table.dropBlocks)
      if (entry.prob < 0)
        return BoardFixtureCheck::Fault{"drop", "special drop of " + Cell(at.x, at.y),
                                        "weight " + std::to_string(entry.prob) + " is below 0"};
  return std::nullopt;
}

}  // namespace

std::optional<BoardFixtureCheck::Fault> BoardFixtureCheck::Find(const MapBoardData& board) {
  for (auto check : {Rescue, Rails, Yarn, SpecialDrops})
    if (auto fault = check(board)) return fault;
  return std::nullopt;
}
