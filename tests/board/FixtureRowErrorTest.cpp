// Fixture data that would take the build off the grid or round for ever is
// the level's fault: the reader names the row, and a model made in code is
// stopped at the build with the old board left standing.
#include "level/LevelDataError.h"
#include "support/BoardFixture.h"

using Rows = std::vector<std::string>;

class FixtureRowErrorTest : public BoardTest {};

// The throw comes from the MapBoardData constructor, before any board is built. ADD_FAILURE does
// not return, so a row that is wrongly accepted is reported and the remaining cases still run.
TEST_F(FixtureRowErrorTest, RowsWithBrokenFixturesAreTheLevelsFault) {
  struct Case {
    const char* name;
    Rows rows;
    const char* position;
    const char* detail;
  };
  // The first two digits after RAIL are the target x and y. In the loop case (0, 0) leads to (1,
  // 0), that to (2, 0), and that back to (1, 0), so a walk that waits to see its start again would
  // go round for ever.
  const Case cases[] = {
      {"a rail pointing at a hole", {"R:RAIL1000 0"}, "cell (0, 0)", "the rail points at (1, 0), which holds no cell"},
      {"a rail that runs into a loop without its start",
       {"R:RAIL1000 R:RAIL2000 R:RAIL1000"},
       "cell (0, 0)",
       "the rail starting here never comes back to it"},
      {"a yarn run over another obstacle",
       {"R:YARN.1 O2.1:YARN R:YARN.1"},
       "cell (1, 0)",
       "yarn on a cell that holds another obstacle"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      MapBoardData model(BoardRow(c.rows));
      ADD_FAILURE() << "no error";
    } catch (const LevelDataError& e) {
      EXPECT_EQ(e.Gid(), 1);
      EXPECT_EQ(e.Mid(), 1);
      EXPECT_EQ(e.Field(), "board_data");
      EXPECT_EQ(e.Position(), c.position);
      EXPECT_EQ(e.Detail(), c.detail);
    }
  }
}

// Each case starts from a fresh good build, damages the live model and builds again. The checks
// have to run before the old cells are removed, otherwise a bad level would leave the player with
// no board.
TEST_F(FixtureRowErrorTest, ABrokenModelStopsTheBuildBeforeTheOldBoardGoes) {
  struct Case {
    const char* name;
    std::function<void(MapBoardData&)> breakIt;
    const char* field;
    const char* detail;
  };
  // Footprints grow right and down from their anchor: 2x1 at (8, 0) needs column 9, and 1x2 at (0,
  // 0) needs row -1. The yarn lies on row 5 while the three-row board fills rows 0 to 2, and it
  // has a button at both ends because a run without its far button is not laid at all.
  const Case cases[] = {
      {"a rescue footprint past the right edge",
       [](MapBoardData& b) { b.rescueGinerManSize.At(8, 0) = RescueGingerManSize::Size2x1; }, "sub-board 0 board_data",
       "a 2x1 rescue figure here leaves the board"},
      {"a rescue footprint below the bottom row",
       [](MapBoardData& b) { b.rescueGinerManSize.At(0, 0) = RescueGingerManSize::Size1x2; }, "sub-board 0 board_data",
       "a 1x2 rescue figure here leaves the board"},
      {"a rail pointing off the grid",
       [](MapBoardData& b) {
         b.rail.At(0, 0) = true;
         b.dicRailNextPosition[BoardPosition(0, 0)] = BoardPosition(-1, 0);
       },
       "sub-board 0 board_data", "the rail points at (-1, 0), which holds no cell"},
      {"a yarn run over positions without cells",
       [](MapBoardData& b) {
         for (int x = 0; x < 3; ++x) b.yarn.At(x, 5) = true;
         b.clothButton.At(0, 5) = b.clothButton.At(2, 5) = 1;
       },
       "sub-board 0 board_data", "yarn on a position without a cell"},
      {"a special drop below 0",
       [](MapBoardData& b) {
         b.AddGeneratorSpecialDropList(BoardPosition(0, 2));
         b.SetGeneratorSpecialDropBlock(BoardPosition(0, 2), 0, "N1", 3);
         b.SetGeneratorSpecialDropBlock(BoardPosition(0, 2), 1, "N2", -5);
       },
       "sub-board 0 drop", "weight -5 is below 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build({"N1 N2 N3", "N4 N5 N6", "N1 N2 N3"});
    Slot* before = At(0, 0);
    c.breakIt(MapData::main->CurrentMapBoardData());
    try {
      board->StartBoard();
      ADD_FAILURE() << "no error";
    } catch (const LevelDataError& e) {
      EXPECT_EQ(e.Field(), c.field);
      EXPECT_EQ(e.Detail(), c.detail);
    }
    // The same Slot pointer shows that the old cell was kept, not rebuilt with equal contents; the
    // letters below show that the chips were left alone too.
    EXPECT_EQ(At(0, 0), before);
    EXPECT_EQ(Board(3, 3), (Rows{"N1 N2 N3", "N4 N5 N6", "N1 N2 N3"}));
  }
}
