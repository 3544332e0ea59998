// The digging scroll: a line at a time the board moves one pitch along the
// level's direction, the far line slides off and goes back to the pools, and
// the next line of the digging grid (the level's later sub-boards) comes in.
#include <array>
#include <string>
#include <vector>

#include "app/GameWiring.h"
#include "board/SlotGenerator.h"
#include "engine/Routine.h"
#include "engine/SpawnPool.h"
#include "foundation/PoolExtension.h"
#include "support/BoardFixture.h"
#include "ui/InGameHudView.h"

namespace {

const std::vector<std::string> kFullBoard(9, "R R R R R R R R R");

// A sub-board of nine rows, top first, with `code` at (x, y) and plain
// random chips elsewhere.
std::vector<std::string> With(std::vector<std::pair<std::array<int, 2>, std::string>> codes,
                              const std::string& rest = "R") {
  std::vector<std::vector<std::string>> cells(9, std::vector<std::string>(9, rest));
  for (const auto& [at, code] : codes) cells[static_cast<size_t>(8 - at[1])][static_cast<size_t>(at[0])] = code;
  std::vector<std::string> rows;
  for (const auto& row : cells) {
    std::string line;
    for (const auto& c : row) line += (line.empty() ? "" : " ") + c;
    rows.push_back(line);
  }
  return rows;
}

int FramesOf(float seconds) { return static_cast<int>(seconds * 50 + 0.5f); }

}  // namespace

class DiggingScrollTest : public BoardTest {
 protected:

  // A digging level: `play` on the board, `dig` the digging grid behind it.
  void BuildDigging(int direction, const std::vector<std::string>& play, const std::vector<std::string>& dig,
                    const std::string& drop = "") {
    BuildLevel({BoardRow(play, drop), BoardRow(dig)}, GoalTarget::Digging,
               [direction](MapData& level) { level.diggingScrollDirection = direction; });
  }

  // One line of the scroll, as ProcessDigMoveNextLine runs it once the index is up.
  void OneLine() {
    MapData::main->DigAddUpLineDataIndex();
    engine::RoutineHandle line = board->StartRoutine(board->ProcessDigBoard());
    engine::Engine::StepFrames(FramesOf(BoardManager::MOVING_SLOT_TIME) + 1);
    EXPECT_FALSE(line.IsRunning());
  }

  using Cells = std::array<std::array<engine::WeakRef<Slot>, 9>, 9>;
  Cells Snapshot() const {
    Cells cells;
    for (int x = 0; x < 9; ++x)
      for (int y = 0; y < 9; ++y) cells[static_cast<size_t>(x)][static_cast<size_t>(y)] = At(x, y);
    return cells;
  }

  int ChipsOnBoard() const {
    int n = 0;
    for (int x = 0; x < 9; ++x)
      for (int y = 0; y < 9; ++y) n += ChipAt(x, y) != nullptr ? 1 : 0;
    return n;
  }

  IBlockType BlockKind(int x, int y) const {
    const BlockInterface* block = board->GetBlock(x, y);
    return block != nullptr ? block->blockType : IBlockType::None;
  }
};

TEST_F(DiggingScrollTest, DirectionOneMovesTheBoardUpAndBringsInTheDiggingRowBelow) {
  // The first line brought in is digging row heightDig - 1 = 8, the top row of
  // the second sub-board: a dig block, a hole, a jail written without its
  // chip, a cell without one and plain chips; the next line is row 7.
  BuildDigging(1, kFullBoard,
               With({{{3, 8}, "O8.H2"}, {{6, 8}, "0"}, {{1, 8}, "E:O1"}, {{2, 8}, "E"}, {{5, 7}, "O8.H1"}}));
  ASSERT_EQ(MapData::main->heightDig, 9);
  const Cells before = Snapshot();
  const int chipsBefore = ChipsOnBoard();

  MapData::main->DigAddUpLineDataIndex();
  engine::RoutineHandle line = board->StartRoutine(board->ProcessDigBoard());
  EXPECT_TRUE(board->isProcessDigBoard);
  // The new row starts one pitch below the board; the top row is already off the table.
  EXPECT_EQ(At(3, 0)->gameObject()->Position(), board->GetSlotPosition(3, -1));
  for (int x = 0; x < 9; ++x) EXPECT_EQ(At(x, 8), before[static_cast<size_t>(x)][7].Get()) << x;

  engine::Engine::StepFrames(FramesOf(BoardManager::MOVING_SLOT_TIME) - 1);
  EXPECT_TRUE(line.IsRunning());
  EXPECT_TRUE(board->isProcessDigBoard);
  engine::Engine::StepFrames(2);
  EXPECT_FALSE(line.IsRunning());
  EXPECT_FALSE(board->isProcessDigBoard);

  for (int x = 0; x < 9; ++x) {
    EXPECT_EQ(before[static_cast<size_t>(x)][8].Get(), nullptr) << "the top row is gone, x " << x;
    for (int y = 1; y < 9; ++y) {
      Slot* cell = At(x, y);
      ASSERT_EQ(cell, before[static_cast<size_t>(x)][static_cast<size_t>(y - 1)].Get()) << x << "," << y;
      EXPECT_EQ(cell->y, y);
      EXPECT_EQ(cell->gameObject()->Position(), board->GetSlotPosition(x, y));
    }
    Slot* fresh = At(x, 0);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->gameObject()->Position(), board->GetSlotPosition(x, 0));
    EXPECT_EQ(fresh->nearSlot[static_cast<size_t>(Side::Top)].Get(), At(x, 1)) << "the new row is linked to the board";
  }
  EXPECT_EQ(BlockKind(3, 0), IBlockType::Digging_HP2);
  EXPECT_EQ(BlockKind(6, 0), IBlockType::DiggingBlank);
  EXPECT_FALSE(At(6, 0)->canBeCrush);
  EXPECT_EQ(ChipAt(3, 0), nullptr);
  EXPECT_EQ(ChipAt(6, 0), nullptr);
  EXPECT_NE(ChipAt(0, 0), nullptr);
  // A jail always holds a chip; a cell written without one takes the chip
  // above it, and the top of its column stays empty: the chip that left with
  // the top row does not fall back in.
  EXPECT_EQ(BlockKind(1, 0), IBlockType::ChocolateJail);
  EXPECT_NE(ChipAt(1, 0), nullptr);
  EXPECT_EQ(ChipAt(2, 8), nullptr);
  EXPECT_EQ(board->boardData->blocks.At(3, 0), IBlockType::Digging_HP2);
  // Nine chips left with the top row, six came in; none is left out of its pool.
  EXPECT_EQ(ChipsOnBoard(), chipsBefore - 9 + 6);
  EXPECT_EQ(PoolExtension::PoolGameBlocks().SpawnedCount(), ChipsOnBoard());

  OneLine();
  EXPECT_EQ(BlockKind(5, 0), IBlockType::Digging_HP1);
  EXPECT_EQ(BlockKind(3, 1), IBlockType::Digging_HP2);
}

struct DirectionCase {
  int direction;
  std::array<int, 2> step;
  // Where the first line's marked digging cell lands, and where it lies in the second sub-board.
  std::array<int, 2> lands;
  std::array<int, 2> marked;
};

class DiggingDirectionTest : public DiggingScrollTest, public testing::WithParamInterface<DirectionCase> {};

TEST_P(DiggingDirectionTest, EveryCellMovesOnOnceAndTheFirstDiggingLineEnters) {
  const DirectionCase& c = GetParam();
  BuildDigging(c.direction, kFullBoard, With({{c.marked, "O8.H3"}}));
  const Cells before = Snapshot();
  OneLine();
  const int dx = c.step[0], dy = c.step[1];
  int kept = 0;
  for (int x = 0; x < 9; ++x)
    for (int y = 0; y < 9; ++y) {
      Slot* old = before[static_cast<size_t>(x)][static_cast<size_t>(y)].Get();
      const int tx = x + dx, ty = y + dy;
      if (tx < 0 || tx > 8 || ty < 0 || ty > 8) {
        EXPECT_EQ(old, nullptr) << "the leaving line goes: " << x << "," << y;
        continue;
      }
      // Moved, not lost under a cell that moved in first.
      ASSERT_EQ(At(tx, ty), old) << x << "," << y;
      EXPECT_EQ(old->x, tx);
      EXPECT_EQ(old->y, ty);
      ++kept;
    }
  EXPECT_EQ(kept, 72);
  EXPECT_EQ(board->slots.size(), 81u);
  EXPECT_EQ(BlockKind(c.lands[0], c.lands[1]), IBlockType::Digging_HP3);
  EXPECT_EQ(PoolExtension::PoolGameBlocks().SpawnedCount(), ChipsOnBoard());
}

INSTANTIATE_TEST_SUITE_P(Dig, DiggingDirectionTest,
                         testing::Values(DirectionCase{1, {0, 1}, {3, 0}, {3, 8}},
                                         DirectionCase{2, {0, -1}, {3, 8}, {3, 0}},
                                         DirectionCase{3, {1, 0}, {0, 3}, {8, 3}},
                                         DirectionCase{4, {-1, 0}, {8, 3}, {0, 3}}));

TEST_F(DiggingScrollTest, TheHighestDigBlockIsMeasuredFromTheEnteringEdge) {
  struct Case {
    int direction;
    int expected;
  };
  // Dig blocks at (2, 3) and (5, 6), a treasure at (4, 4); a blank counts for nothing.
  const auto play = With({{{2, 3}, "O8.H1"}, {{5, 6}, "O8.H3.B1"}, {{4, 4}, "O8.G2.T1"}, {{7, 8}, "0"}});
  for (const Case c : {Case{1, 6}, Case{2, 5}, Case{3, 5}, Case{4, 6}, Case{5, 0}}) {
    BuildDigging(c.direction, play, kFullBoard);
    EXPECT_EQ(board->SearchHighestDigBlock(), c.expected) << "direction " << c.direction;
  }
  BuildDigging(1, With({{{7, 8}, "0"}}), kFullBoard);
  EXPECT_EQ(board->SearchHighestDigBlock(), 0) << "no dig block";
  BuildDigging(1, With({{{1, 0}, "O8.G1.T1"}}), kFullBoard);
  EXPECT_EQ(board->SearchHighestDigBlock(), 0) << "a treasure on the entering row";
}

TEST_F(DiggingScrollTest, TheDiggingGridIsUsedUpOnceEveryLineCameIn) {
  struct Case {
    int direction;
    int line;
    bool ended;
  };
  BuildDigging(1, kFullBoard, kFullBoard);
  ASSERT_EQ(MapData::main->heightDig, 9);
  ASSERT_EQ(MapData::main->widthDig, 9);
  for (const Case c : {Case{1, 9, false}, Case{1, 10, true}, Case{2, 10, true}, Case{3, 9, false}, Case{4, 10, true},
                       Case{0, 10, false}, Case{5, 99, false}}) {
    MapData::main->diggingScrollDirection = c.direction;
    MapData::main->currentLineDataIndex = c.line;
    EXPECT_EQ(board->DigCheckLineDataIndexEnd(), c.ended) << c.direction << " " << c.line;
  }
}

TEST_F(DiggingScrollTest, TheLevelControllerReadsTheBoardThroughTheWiring) {
  GameWiring::Install();
  struct Case {
    int digRow;
    bool goesOn;
    engine::Ease ease;
    float time;
  };
  for (const Case c : {Case{1, true, engine::Ease::Linear, 0.3f}, Case{2, true, engine::Ease::OutBounce, 1.0f},
                       Case{3, false, engine::Ease::OutBounce, 1.0f}}) {
    BuildDigging(1, With({{{4, c.digRow}, "O8.H1"}}), kFullBoard);
    EXPECT_EQ(game->CheckDiggingCondition(), c.goesOn) << c.digRow;
    EXPECT_EQ(game->movingSlotEase, c.ease) << c.digRow;
    EXPECT_FLOAT_EQ(game->movingSlotTime, c.time * BoardManager::MOVING_SLOT_TIME) << c.digRow;
  }
  // Fast, but nothing left to bring in.
  BuildDigging(1, With({{{4, 0}, "O8.H1"}}), kFullBoard);
  MapData::main->currentLineDataIndex = 10;
  EXPECT_FALSE(game->CheckDiggingCondition());
}

TEST_F(DiggingScrollTest, ScrollGoesOnLineByLineUntilADigBlockStandsHighEnoughWithTheMaskShown) {
  GameWiring::Install();
  InGameHudView::Build(*hud);
  // The dig block rides up one row a line: after two lines it stands at y 3.
  BuildDigging(1, With({{{4, 1}, "O8.H1"}}), kFullBoard);
  engine::GameObject* mask = hud->ObjBGMask.Get();
  ASSERT_NE(mask, nullptr);
  ASSERT_TRUE(game->CheckDiggingCondition());
  engine::RoutineHandle scroll = board->StartRoutine(board->ProcessDigMoveNextLine());
  engine::Engine::Step();
  EXPECT_EQ(MapData::main->currentLineDataIndex, 1);
  EXPECT_TRUE(mask->ActiveSelf());
  EXPECT_EQ(BlockKind(4, 2), IBlockType::Digging_HP1);
  // The first line moves fast (0.3 s, a hair over 15 frames as a float); the
  // block is then at y 2, so the next one bounces in over the full second,
  // a frame after the first ended.
  const int fast = engine::Engine::StepUntil([] { return MapData::main->currentLineDataIndex == 2; }, 200);
  EXPECT_EQ(fast, 16 + 1);
  EXPECT_FLOAT_EQ(game->movingSlotTime, BoardManager::MOVING_SLOT_TIME);
  EXPECT_EQ(game->movingSlotEase, engine::Ease::OutBounce);
  EXPECT_TRUE(board->isProcessDigBoard);
  EXPECT_TRUE(mask->ActiveSelf());
  const int bounce = engine::Engine::StepUntil([&scroll] { return !scroll.IsRunning(); }, 200);
  EXPECT_EQ(bounce, FramesOf(BoardManager::MOVING_SLOT_TIME));
  // At y 3 the scroll stops.
  EXPECT_EQ(BlockKind(4, 3), IBlockType::Digging_HP1);
  EXPECT_EQ(MapData::main->currentLineDataIndex, 2);
  EXPECT_FALSE(mask->ActiveSelf());
}

TEST_F(DiggingScrollTest, OneLineMovesAtATime) {
  // The condition stops the scroll after each line.
  GameMain::sessionHooks.searchHighestDigBlock = [] { return 3; };
  int shown = 0, hidden = 0;
  BoardManager::subBoardHooks.enableGameCameraMasking = [&shown](int kind) { shown += kind == 1 ? 1 : 100; };
  BoardManager::subBoardHooks.disableGameCameraMasking = [&hidden] { ++hidden; };
  BuildDigging(1, kFullBoard, kFullBoard);
  // Asked in the same frame, or while the first line moves: only one line comes in.
  engine::RoutineHandle first = board->StartRoutine(board->ProcessDigMoveNextLine());
  engine::RoutineHandle twin = board->StartRoutine(board->ProcessDigMoveNextLine());
  engine::Engine::Step();
  EXPECT_FALSE(twin.IsRunning());
  engine::RoutineHandle late = board->StartRoutine(board->ProcessDigMoveNextLine());
  EXPECT_FALSE(late.IsRunning());
  engine::Engine::StepFrames(FramesOf(BoardManager::MOVING_SLOT_TIME) + 1);
  EXPECT_FALSE(first.IsRunning());
  EXPECT_EQ(MapData::main->currentLineDataIndex, 1);
  EXPECT_EQ(board->slots.size(), 81u);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(hidden, 1);
  // Once it has moved, the next line may come.
  engine::RoutineHandle next = board->StartRoutine(board->ProcessDigMoveNextLine());
  engine::Engine::Step();
  EXPECT_TRUE(next.IsRunning());
  EXPECT_EQ(MapData::main->currentLineDataIndex, 2);
}

TEST_F(DiggingScrollTest, TheRefillSourceStaysOnTheEdgeTheBoardMovesTowards) {
  // Refill sources on the top row; the board moves up under them.
  std::vector<std::string> play = kFullBoard;
  play[0] = "R:G R:G R:G R:G R:G R:G R:G R:G R:G";
  BuildDigging(1, play, kFullBoard);
  ASSERT_NE(At(4, 8)->gameObject()->GetComponent<SlotGenerator>(), nullptr);
  const engine::WeakRef<Slot> second = At(4, 7);
  ASSERT_EQ(second->gameObject()->GetComponent<SlotGenerator>(), nullptr);
  OneLine();
  ASSERT_EQ(At(4, 8), second.Get());
  const SlotGenerator* source = second->gameObject()->GetComponent<SlotGenerator>();
  ASSERT_NE(source, nullptr);
  EXPECT_TRUE(second->generator);
  EXPECT_EQ(source->UpdateOrder(), SlotGenerator::kUpdateOrderBase + 4 * 9 + 8);
  for (int x = 0; x < 9; ++x)
    for (int y = 0; y < 8; ++y)
      EXPECT_EQ(At(x, y)->gameObject()->GetComponent<SlotGenerator>(), nullptr) << x << "," << y;
}

TEST_F(DiggingScrollTest, TheMatchEndStepScrollsADiggingLevelWhileItsConditionHolds) {
  GameWiring::Install();
  struct Case {
    int digRow;
    int lines;
  };
  // At y 2 one bouncing line brings the block to y 3; at y 3 nothing moves.
  for (const Case c : {Case{2, 1}, Case{3, 0}}) {
    BuildDigging(1, With({{{4, c.digRow}, "O8.H1"}}), kFullBoard);
    engine::RoutineHandle step = game->StartRoutine(game->DoMatchEndProcess());
    EXPECT_GT(engine::Engine::StepUntil([&step] { return !step.IsRunning(); }, 300), 0);
    EXPECT_EQ(MapData::main->currentLineDataIndex, c.lines) << c.digRow;
    EXPECT_EQ(BlockKind(4, 3), IBlockType::Digging_HP1) << c.digRow;
  }
}
