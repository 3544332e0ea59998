#pragma once
// Consistency of the fixtures a sub-board lays over its cells: rescue
// footprints on the grid, rail chains that close on cells, yarn runs that lie
// on cells free for yarn, special-drop weights of 0 or more. Level rows are
// typed by hand, and the build walks these without further checks.
#include <optional>
#include <string>

class MapBoardData;

class BoardFixtureCheck {
 public:
  struct Fault {
    std::string field;     // the row field the fault is written in
    std::string position;  // the cell or entry
    std::string detail;
  };

  // The first fault, in the order rescue figures, rails, yarn, special drops
  // (cells x outer, y inner); nothing for a sound sub-board.
  static std::optional<Fault> Find(const MapBoardData& board);
};
