// Match finding and resolution: runs of three are crushed and scored, longer
// runs and crossings become specials where the moved chip (or the first
// chip to the right, left, up, down) lies, and the best match goes first.
#include <functional>

#include "board/ScoreManager.h"
#include "board/SlotForChip.h"
#include "support/BoardFixture.h"

using Rows = std::vector<std::string>;

class MatchTest : public BoardTest {
 protected:
  int Columns(const Rows& rows) const {
    return static_cast<int>(std::count(rows[0].begin(), rows[0].end(), ' ')) + 1;
  }
};

TEST_F(MatchTest, RowOfThreeIsCrushedScoredOnceAndTheChipsAboveFall) {
  Build({"N2 N3 N2", "N1 N1 N1"});
  StartFinder();
  ASSERT_GT(Settle(), 0);
  EXPECT_EQ(Board(3, 2), (Rows{"E E E", "N2 N3 N2"}));
  EXPECT_EQ(game->Score(), ScoreManager::Instance()->GetScoreUnit(ScoreType::Match3));
  EXPECT_EQ(game->ComboCount, 1);
}

struct ShapeCase {
  const char* name;
  Rows before, after;
};

class ShapeTest : public MatchTest, public testing::WithParamInterface<ShapeCase> {};

// After the special is made, the chips around it fall and slide into the gaps.
TEST_P(ShapeTest, EachShapeMakesItsSpecialWhereItLands) {
  const ShapeCase& c = GetParam();
  Build(c.before);
  StartFinder();
  ASSERT_GT(Settle(), 0);
  EXPECT_EQ(Board(Columns(c.before), static_cast<int>(c.before.size())), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeTest,
    testing::Values(
        ShapeCase{"horizontal four: a bomb that clears a column, on the second chip", {"N1 N1 N1 N1"}, {"E V1 E E"}},
        ShapeCase{"vertical four: a bomb that clears a row, one up, then it falls", {"N1", "N1", "N1", "N1"},
                  {"E", "E", "E", "H1"}},
        ShapeCase{"L of three and three: an area bomb right of the corner", {"N1 N2 N3", "N1 N3 N2", "N1 N1 N1"},
                  {"E E E", "E N2 N3", "N3 B1 N2"}},
        ShapeCase{"T of three and three: an area bomb, which then slides", {"N1 N1 N1", "N2 N1 N3", "N3 N1 N2"},
                  {"E E E", "E B1 N3", "N3 N2 N2"}},
        ShapeCase{"straight five: a colour bomb", {"N1 N1 N1 N1 N1"}, {"E RB E E E"}},
        ShapeCase{"T of five and three: a colour bomb", {"N1 N1 N1 N1 N1", "N2 N3 N1 N3 N2", "N3 N2 N1 N2 N3"},
                  {"E E E E E", "N2 E RB N3 N2", "N3 N2 N3 N2 N3"}}),
    [](const testing::TestParamInfo<ShapeCase>& param) { return "Case" + std::to_string(param.index); });

TEST_F(MatchTest, SpecialLandsOnTheChipMovedLast) {
  Build({"N1 N1 N1 N1"});
  ChipAt(3, 0)->movementID = 5;
  StartFinder();
  ASSERT_GT(Settle(), 0);
  EXPECT_EQ(Board(4, 1), (Rows{"E E E V1"}));
}

TEST_F(MatchTest, SquareOfFourDoesNotMatch) {
  Build({"N1 N1 N4", "N1 N1 N4"});
  ASSERT_GT(Settle(), 0);
  EXPECT_TRUE(game->FindSolutions().empty());  // a 2 x 2 square does not match
}

TEST_F(MatchTest, CrossingOutweighsAStraightThree) {
  // A straight three in column 0 and an L further right: the L's corner wins.
  Build({"N1 N3 N4 N2", "N1 N4 N3 N2", "N1 N2 N2 N2"});
  ASSERT_GT(Settle(), 0);
  std::optional<GameMain::Solution> best = GameMain::BestSolution(game->FindSolutions());
  ASSERT_TRUE(best);
  EXPECT_EQ(best->x, 3);
  EXPECT_EQ(best->y, 0);
  EXPECT_EQ(best->potential, 5);
  EXPECT_EQ(best->count, 5);
  EXPECT_EQ(best->itemBlock33Count, 1);
}

TEST_F(MatchTest, BetweenEqualMatchesTheLeftmostColumnThenTheLowestRowWins) {
  // Two equal threes: the leftmost column, then the lowest row.
  Build({"N3 N2 N2 N2", "N1 N3 N4 N3", "N1 N2 N2 N3", "N1 N3 N4 N2"});
  ASSERT_GT(Settle(), 0);
  const std::optional<GameMain::Solution> best = GameMain::BestSolution(game->FindSolutions());
  ASSERT_TRUE(best);
  EXPECT_EQ(best->x, 0);
  EXPECT_EQ(best->y, 0);
  EXPECT_TRUE(best->v);
  EXPECT_FALSE(best->h);
}

TEST_F(MatchTest, OneMatchPerFrameAndCascadesScoreWithTheComboFactor) {
  // Crushing column 0 drops the N2 on top into the bottom row: a second three.
  Build({"N2 0 0", "N1 N3 N4", "N1 N4 N3", "N1 N2 N2"});
  ASSERT_GT(Settle(), 0);
  EXPECT_TRUE(game->FindAndMatchOnce());
  EXPECT_FALSE(game->FindAndMatchOnce());  // the crushed three no longer matches
  EXPECT_EQ(game->ComboCount, 1);
  StartFinder();
  ASSERT_GT(Settle(), 0);
  EXPECT_EQ(game->ComboCount, 2);
  const int unit = ScoreManager::Instance()->GetScoreUnit(ScoreType::Match3);
  EXPECT_EQ(game->Score(), unit * 1 + unit * 2);
  EXPECT_TRUE(game->FindSolutions().empty());
}

// A board at rest is searched again only after something the search reads
// changed: a chip or cell that changes without anything moving still matches.
TEST_F(MatchTest, ChangeWithoutAMoveOnABoardAtRestIsMatched) {
  struct Case {
    const char* name;
    Rows rows;
    std::function<void(bool)> set;  // false holds the match off, true lets it go
  };
  const std::vector<Case> cases{
      {"a held chip is let go", {"N1 N1 N1"}, [this](bool go) { ChipAt(1, 0)->canMove = go; }},
      {"a cell can be crushed again", {"N1 N1 N1"}, [this](bool go) { At(1, 0)->canBeCrush = go; }},
      {"a chip takes the run's colour", {"N1 N1 N2"}, [this](bool go) { ChipAt(2, 0)->id = go ? 0 : 1; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    Build(c.rows);
    ASSERT_GT(Settle(), 0);
    c.set(false);
    StartFinder();
    ASSERT_GT(Settle(), 0);
    for (int frame = 0; frame < 10; ++frame) engine::Engine::Step();
    EXPECT_EQ(game->ComboCount, 0);
    c.set(true);
    ASSERT_GT(Settle(), 0);
    EXPECT_EQ(game->ComboCount, 1);
    EXPECT_EQ(Board(3, 1), (Rows{"E E E"}));
  }
}

// The frame's finder reads the board through one scan; every cell's own
// analysis walks the cells. Both must find the same solutions in the same
// order, on settled boards and on every frame of falls, crushes and specials.
TEST_F(MatchTest, FinderAgreesWithEachCellsOwnAnalysisOnEveryFrame) {
  const auto fields = [](const GameMain::Solution& s) {
    return std::vector<int>{s.x,        s.y,        s.h,        s.v,          s.count,
                            s.color,    s.negH,     s.negV,     s.posH,       s.posV,
                            s.potential, s.itemBlock33Count, s.itemBlock41Count, s.itemBlock51Count};
  };
  const std::vector<Rows> boards{
      {"N1 N2 N1 N1 N3", "N2 N1 N2 N2 N1", "N1 E N1H N1 N1V", "N1 N2 N3 N2 N2", "N1 N2 N2B N2 N1"},
      {"N3 N3 N1 N3 N3", "N1 N1 N3 N1 N1", "N3 N1:O1 N1 N1 N1", "N1 N3 N1 N3 N4", "N4 N3 N4 N4 N1"},
      {"N2 E N2 N5", "N2 N5 E N5", "N5 N2 N2 N5", "N5 N5 N2 N5", "N2 N2 N5 N2"},
  };
  // With the finder the board crushes and falls; without it, the matches
  // left when the falls end stay to be found.
  for (const Rows& rows : boards) {
    int framesWithMatches = 0;
    for (const bool finder : {true, false}) {
      SCOPED_TRACE(rows[0] + (finder ? ", with the finder" : ", without the finder"));
      TearDown();
      SetUp();
      Build(rows);
      if (finder) StartFinder();
      for (int frame = 0; frame < 120; ++frame) {
        std::vector<std::vector<int>> own;
        for (int x = 0; x < BoardManager::width(); ++x)
          for (int y = 0; y < BoardManager::height(); ++y)
            if (Slot* cell = At(x, y); cell != nullptr && cell->slotForChip != nullptr)
              if (auto s = cell->slotForChip->MatchAnaliz(false)) own.push_back(fields(*s));
        std::vector<std::vector<int>> found;
        for (const GameMain::Solution& s : game->FindSolutions()) found.push_back(fields(s));
        ASSERT_EQ(found, own) << "frame " << frame;
        framesWithMatches += found.empty() ? 0 : 1;
        engine::Engine::Step();
      }
    }
    EXPECT_GT(framesWithMatches, 0) << rows[0];
  }
}
