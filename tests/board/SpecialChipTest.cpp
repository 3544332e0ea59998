// Special chips: which cells each clears, in which order and at which pace,
// the direction each crush travels, jelly spread, line bombs turned by the
// crush that reaches them, the colour bomb's colour, and the goal pieces
// leaving at an exit cell.
#include <gtest/gtest.h>

#include "board/pieces/BombMixEffect.h"
#include "board/pieces/NumberChocolateChip.h"
#include "board/pieces/SimpleBomb.h"
#include "engine/Engine.h"
#include "foundation/PoolExtension.h"
#include "support/BoardFixture.h"
#include "board/SpecialBoardTest.h"

using engine::Engine;

namespace {

// Every test here builds a small board, lets it settle, triggers one piece and checks what is
// left; the bomb tests trigger through SetOff and mostly read the crush log that the base fixture
// fills.
class SpecialChipTest : public SpecialBoardTest {
 protected:
  // Sets off the chip at (x, y) as a crush of colour `from` travelling `dir` would.
  void SetOff(int x, int y, int from = -1, Side dir = Side::Null) {
    // A failed assertion returns from this helper only, so the calling test still runs on with an
    // uncleared log.
    ASSERT_NE(ChipAt(x, y), nullptr);
    // Drops what was logged while the board settled, or by the previous case of the same test.
    crushes.clear();
    // Taken before the crush, so expected frames can be written as an offset from it.
    setOffFrame = engine::Time::FrameCount();
    board->SlotCrush(x, y, false, ScoreType::ChipCrushByItemBlock, true, 0, from, dir, false, -1);
    // SlotCrush has to log the set-off before it returns, since this takes the first entry to be
    // that one. Whatever the bomb does afterwards keeps its order from index 0.
    crushes.erase(crushes.begin());  // the set-off itself
  }
  // The frame in which the chip was set off.
  int64_t setOffFrame = 0;

};

TEST_F(SpecialChipTest, AreaBombClearsItsDiamondArmByArmOneFrameAfterItIsHit) {
  struct Case {
    const char* name;
    int sx, sy;
    std::vector<Cell> order;  // its own crushes, then its centre
  };
  // The centre stands twice in each order: first as a cell of the blast with the bomb's colour,
  // last as the closing crush without a colour. So 13 cells give 14 entries, and the corner's 6
  // give 7. The arms run right, left, up, down, each from the inside out, and the diagonal cells
  // follow.
  const Case cases[] = {
      {"in the middle: the 13 cells within two steps",
       4,
       4,
       {{4, 4}, {5, 4}, {6, 4}, {3, 4}, {2, 4}, {4, 5}, {4, 6}, {4, 3}, {4, 2}, {5, 5}, {5, 3}, {3, 5}, {3, 3}, {4, 4}}},
      {"in a corner: the 6 cells on the board", 0, 0, {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {0, 2}, {1, 1}, {0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The digit in a chip code is one above the colour id: N3 is colour 2, the value expected in
    // `from` below.
    Build(Plain(9, 9, {{{c.sx, c.sy}, "N3B"}}));
    ASSERT_GT(Settle(), 0);
    SetOff(c.sx, c.sy);
    ASSERT_GT(Settle(), 0);
    EXPECT_EQ(Order(crushes), c.order);
    // Leaves out the last entry, which has no colour and is checked after the loop. Adding to i
    // rather than subtracting from size() keeps an empty log from wrapping round.
    for (size_t i = 0; i + 1 < crushes.size(); ++i) {
      const Crush& k = crushes[i];
      EXPECT_EQ(k.frame, setOffFrame + 1);
      EXPECT_EQ(k.from, 2);  // its own colour
      // Offset from the bomb at (4, 4): cell (6, 4) gives dx 2, dy 0 and must travel Right, while
      // (5, 5) gives 1, 1 and may go Right or Top. The bomb's own cell gives 0, 0, so both
      // candidates are Null.
      const int dx = k.x - c.sx, dy = k.y - c.sy;
      // Away from the bomb along the longer axis; a diagonal cell either way.
      const Side h = dx > 0 ? Side::Right : dx < 0 ? Side::Left : Side::Null;
      const Side v = dy > 0 ? Side::Top : dy < 0 ? Side::Bottom : Side::Null;
      if (std::abs(dx) != std::abs(dy))
        EXPECT_EQ(k.dir, std::abs(dx) > std::abs(dy) ? h : v);
      else
        EXPECT_TRUE(k.dir == h || k.dir == v);
    }
    EXPECT_EQ(crushes.back().from, -1);  // the centre scores the bomb
    ExpectCountersAtRest();
  }
}

TEST_F(SpecialChipTest, AreaBombSpreadsJellyFromItsCellOrFromThePaintedCellOfAnArm) {
  struct Case {
    const char* name;
    Cell painted;
    std::set<Cell> after;
  };
  std::set<Cell> diamond;
  // Of the 25 offsets tried, the step limit keeps 1 + 3 + 5 + 3 + 1 = 13.
  for (int dx = -2; dx <= 2; ++dx)
    for (int dy = -2; dy <= 2; ++dy)
      if (std::abs(dx) + std::abs(dy) <= 2) diamond.insert({4 + dx, 4 + dy});
  // On an arm the jelly travels outwards only: with (5, 4) painted, (6, 4) gains it but the centre
  // and the other arms stay bare.
  const Case cases[] = {
      {"the bomb's own cell: all 13", {4, 4}, diamond},
      {"the right neighbour: it and the cell beyond", {5, 4}, {{5, 4}, {6, 4}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build(Plain(9, 9, {{{4, 4}, "N3B"}}), GoalTarget::Jelly);
    ASSERT_GT(Settle(), 0);
    At(c.painted.first, c.painted.second)->IsPaintedJelly = true;
    SetOff(4, 4);
    ASSERT_GT(Settle(), 0);
    // Gathered over the whole board, so jelly that spread too far fails the test as well as jelly
    // that is absent.
    std::set<Cell> painted;
    for (const auto& [key, cell] : board->slots)
      if (cell->IsPaintedJelly) painted.insert({cell->x, cell->y});
    EXPECT_EQ(painted, c.after);
  }
}

TEST_F(SpecialChipTest, LineBombSweepsBothWaysOneCellEachSidePerTwoFrames) {
  struct Step {
    Cell cell;
    Side dir;
    int step;  // both sides of one step go in the same frame, a step per 0.04 s
  };
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    Cell bomb;
    int colour;            // -1: the bomb is made colourless
    int firstDelayFrames;  // 0.2 s for a coloured bomb, none without a colour
    std::vector<Step> sweep;
  };
  // Within one frame the order counts too: up is logged before down, and left before right. Once
  // one side runs out of cells, the other goes on alone at the same pace.
  const Case cases[] = {
      {"row bomb at the left edge: cells 1..8 to the right only",
       {"N1H N2 N3 N4 N5 N6 N2 N3 N4"},
       {0, 0},
       0,
       10,
       {{{1, 0}, Side::Right, 0}, {{2, 0}, Side::Right, 1}, {{3, 0}, Side::Right, 2}, {{4, 0}, Side::Right, 3},
        {{5, 0}, Side::Right, 4}, {{6, 0}, Side::Right, 5}, {{7, 0}, Side::Right, 6}, {{8, 0}, Side::Right, 7}}},
      {"column bomb in the middle: up before down",
       {"N2", "N3", "N2", "N3", "N5V", "N3", "N2", "N3", "N2"},
       {0, 4},
       4,
       10,
       {{{0, 5}, Side::Top, 0}, {{0, 3}, Side::Bottom, 0}, {{0, 6}, Side::Top, 1}, {{0, 2}, Side::Bottom, 1},
        {{0, 7}, Side::Top, 2}, {{0, 1}, Side::Bottom, 2}, {{0, 8}, Side::Top, 3}, {{0, 0}, Side::Bottom, 3}}},
      {"colourless row bomb: no wait before the sweep",
       {"N2 N3 N1H N4 N5 N6 N2 N3 N4"},
       {2, 0},
       -1,
       0,
       {{{1, 0}, Side::Left, 0}, {{3, 0}, Side::Right, 0}, {{0, 0}, Side::Left, 1}, {{4, 0}, Side::Right, 1},
        {{5, 0}, Side::Right, 2}, {{6, 0}, Side::Right, 3}, {{7, 0}, Side::Right, 4}, {{8, 0}, Side::Right, 5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build(c.rows);
    ASSERT_GT(Settle(), 0);
    // Changes only the last case, where N1 becomes colourless; in the others the id already equals
    // the code's colour, N1 being 0 and N5 being 4.
    ChipAt(c.bomb.first, c.bomb.second)->id = c.colour;
    SetOff(c.bomb.first, c.bomb.second);
    ASSERT_GT(Settle(), 0);
    // Stops here on a wrong count, because the loop below indexes the log by the sweep's length.
    ASSERT_EQ(crushes.size(), c.sweep.size() + 1);
    for (size_t i = 0; i < c.sweep.size(); ++i) {
      EXPECT_EQ(Cell(crushes[i].x, crushes[i].y), c.sweep[i].cell) << i;
      EXPECT_EQ(crushes[i].dir, c.sweep[i].dir) << i;
      EXPECT_EQ(crushes[i].from, c.colour) << i;
      // Frames(0.04) is 2, so step 3 of the column bomb is due 10 + 2 * 3 = 16 frames after the
      // set-off.
      EXPECT_EQ(crushes[i].frame, setOffFrame + c.firstDelayFrames + Frames(0.04) * c.sweep[i].step) << i;
    }
    EXPECT_EQ(crushes.back().from, -1);  // the centre scores the bomb
    EXPECT_EQ(ChipAt(c.bomb.first, c.bomb.second), nullptr);
    ExpectCountersAtRest();
  }
}

TEST_F(SpecialChipTest, LineBombReachedAlongItsLineFiresAcrossIt) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    Cell first;
    Cell second;  // reached by the first one's sweep
    std::vector<std::pair<Cell, Side>> secondSweep;
  };
  // Rows are written top first, so the bomb at (0, 0) is in the last string.
  const Case cases[] = {
      {"a row bomb's sweep turns a row bomb into a column bomb",
       {"N3 N4 N5 N6", "N4 N5 N6 N3", "N1H N3 N4 N2H"},
       {0, 0},
       {3, 0},
       {{{3, 1}, Side::Top}, {{3, 2}, Side::Top}}},
      {"a column bomb's sweep turns a column bomb into a row bomb",
       {"N2V N3 N4", "N4 N5 N6", "N1V N4 N5"},
       {0, 0},
       {0, 2},
       {{{1, 2}, Side::Right}, {{2, 2}, Side::Right}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build(c.rows);
    ASSERT_GT(Settle(), 0);
    SetOff(c.first.first, c.first.second);
    ASSERT_GT(Settle(), 0);
    // Its sweep goes on past the board's last cell; the cells it met:
    std::vector<std::pair<Cell, Side>> second;
    // The two bombs differ in colour so that their sweeps can be told apart: the first crushes
    // with 0, the second with 1. The second bomb's own cell is hit with colour 0 and therefore
    // isn't in this list.
    for (const Crush& k : From(1))
      if (At(k.x, k.y) != nullptr) second.push_back({{k.x, k.y}, k.dir});
    EXPECT_EQ(second, c.secondSweep);
    ExpectCountersAtRest();
  }
}

TEST_F(SpecialChipTest, ColourBombSetOffClearsTheCrushingColourOrTheCommonestLowestFirst) {
  // Colours 1 and 3 twice each, colour 5 once.
  const std::vector<std::string> rows{"N2 N4 N6", "N0W N2 N4"};
  struct Case {
    const char* name;
    int from;
    std::set<Cell> cleared;
  };
  // N2 is colour 1, at (1, 0) and (0, 1); N4 is colour 3, at (2, 0) and (1, 1). With two of each,
  // the tie goes to colour 1.
  const Case cases[] = {
      {"hit by colour 3: the chips of colour 3", 3, {{2, 0}, {1, 1}}},
      {"hit without a colour: the commonest colour, the lower of a tie", -1, {{1, 0}, {0, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build(rows);
    ASSERT_GT(Settle(), 0);
    SetOff(0, 0, c.from);
    ASSERT_GT(Settle(), 0);
    std::vector<Crush> throws;
    for (const Crush& k : crushes)
      if (!(k.x == 0 && k.y == 0)) throws.push_back(k);
    EXPECT_EQ(Cells(throws), c.cleared);
    // The throws carry the colour that hit the bomb, not the one they clear: without a colour they
    // stay at -1 though chips of colour 1 go.
    for (const Crush& k : throws) EXPECT_EQ(k.from, c.from);
    EXPECT_EQ(BombMixEffect::DropHolders(), 0);
    ExpectCountersAtRest();
  }
}

TEST_F(SpecialChipTest, BringDownPieceWaitsForItsLandingButACrackerLeavesAtOnce) {
  struct Case {
    const char* name;
    const char* code;
    CollectBlockType goal;
    bool leavesWhileFalling;
  };
  const Case cases[] = {{"bring-down piece", "N0D", CollectBlockType::BringDown, false},
                        {"cracker", "N0O", CollectBlockType::OreoCracker, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build({c.code}, GoalTarget::BringDown);
    // The exit stays shut while the board settles, so the piece is still there to be tested.
    At(0, 0)->bringDownEndSlot = false;
    ASSERT_GT(Settle(), 0);
    SetGoal(c.goal, 1);
    game->targetBringDownRemainCount = 1;
    Chip* piece = ChipAt(0, 0);
    ASSERT_NE(piece, nullptr);
    piece->DestroyChip(2, Side::Null, false);
    EXPECT_FALSE(piece->destroing);  // never crushed
    // Lifted off its cell, then the cell becomes an exit: it is falling there.
    piece->gameObject()->SetPosition(At(0, 0)->gameObject()->Position() + engine::Vec3{0, 60, 0});
    At(0, 0)->bringDownEndSlot = true;
    Engine::Step();
    // One frame after the exit opens, with the piece still above its cell, is where the two kinds
    // differ; after settling both must be gone and counted.
    EXPECT_EQ(piece->destroing, c.leavesWhileFalling);
    ASSERT_GT(Settle(), 0);
    EXPECT_EQ(ChipAt(0, 0), nullptr);
    EXPECT_EQ(game->targetBringDownRemainCount, 0);
    EXPECT_EQ(Goal(c.goal), 0);
    ExpectCountersAtRest();
  }
}

TEST_F(SpecialChipTest, DestroyedNumberChocolateOpensTheNextNumberAndCounts) {
  Build({"E"});
  ASSERT_GT(Settle(), 0);
  // The chip is spawned and set by hand on an empty cell, then settled before the goal is set.
  engine::GameObject* go = PoolExtension::PoolGameBlocks().Spawn(PieceTemplates::kNumberChocolateChip,
                                                                 At(0, 0)->gameObject()->Position());
  auto* chip = go->GetComponent<NumberChocolateChip>();
  chip->Initialize(3, 2);
  At(0, 0)->SetChip(chip);
  ASSERT_GT(Settle(), 0);
  SetGoal(CollectBlockType::NumberChocolate, 1);
  chip->DestroyChip(-1, Side::Null, false);
  // Frames(0.1) + 1 is 6 frames: a fixed span instead of Settle, so a slower removal or count
  // fails.
  Engine::StepFrames(Frames(0.1) + 1);
  EXPECT_EQ(Goal(CollectBlockType::NumberChocolate), 0);
  EXPECT_EQ(ChipAt(0, 0), nullptr);
  ExpectCountersAtRest();
}

}  // namespace
