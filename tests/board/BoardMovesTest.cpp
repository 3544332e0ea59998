// The board's own moves between turns: rails carry every piece one cell round
// their ring, moving areas slide when something was crushed in them, rotating
// squares turn a quarter; each holds the board lock while it runs.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "level/MapDataMovingSlot.h"
#include "level/MapDataRotationSlot.h"
#include "board/SlotGenerator.h"
#include "engine/Routine.h"
#include "engine/SpriteRenderer.h"
#include "support/BoardFixture.h"

namespace {

// The lock as one step sees it.
struct LockState {
  bool isPlaying;
  bool isLockDrop;
  int animate;
  bool operator==(const LockState&) const = default;
};

}  // namespace

class BoardMovesTest : public BoardTest {
 protected:
  LockState Lock() const { return {game->isPlaying, game->isLockDrop, game->animate}; }

  // Runs a step to its end; the frames its lock was held and the lock seen
  // in the first locked frame.
  struct Run {
    int lockedFrames = 0;
    LockState locked{true, false, 0};
  };
  Run RunStep(engine::Routine step, int frames = 400) {
    engine::RoutineHandle handle = game->StartRoutine(std::move(step));
    Run run;
    for (int i = 0; i < frames && handle.IsRunning(); ++i) {
      engine::Engine::Step();
      if (!game->isPlaying) {
        if (run.lockedFrames == 0) run.locked = Lock();
        ++run.lockedFrames;
      }
    }
    EXPECT_FALSE(handle.IsRunning()) << "the step did not end";
    return run;
  }

  std::vector<int> ChipIds(const std::vector<std::pair<int, int>>& cells) const {
    std::vector<int> ids;
    for (auto [x, y] : cells) ids.push_back(ChipAt(x, y) != nullptr ? ChipAt(x, y)->id : -1);
    return ids;
  }

  MapBoardData& Data() { return *board->boardData; }

  // Every cell stands under its own key, at its own grid place.
  void ExpectCellsInPlace() {
    for (auto& [key, ref] : board->slots) {
      Slot* cell = ref.Get();
      ASSERT_NE(cell, nullptr);
      EXPECT_EQ(cell->x * 9 + cell->y, key);
      EXPECT_EQ(cell->gameObject()->Position(), board->GetSlotPosition(cell->x, cell->y)) << cell->x << "," << cell->y;
      if (Chip* chip = cell->GetChip()) {
        EXPECT_EQ(chip->gameObject()->Position(), cell->gameObject()->Position());
      }
      // The frame steps cells in key order, moved ones too.
      for (const auto& c : cell->gameObject()->Components()) {
        const bool source = engine::As<SlotGenerator>(c.get()) != nullptr;
        EXPECT_EQ(c->UpdateOrder(), (source ? SlotGenerator::kUpdateOrderBase : BoardManager::kCellUpdateOrder) + key);
      }
    }
  }
};

// --- rails

struct RailCase {
  const char* startCode;  // the rail token of (0,0), where the jump lands
  float dx, dy;           // where the jumping piece comes in from, in pitches
};

class RailTest : public BoardMovesTest, public testing::WithParamInterface<RailCase> {};

TEST_P(RailTest, MovesEveryPieceOneCellRoundTheRingAndJumpsInFromItsPicture) {
  const RailCase& c = GetParam();
  // A ring along the bottom row: (0,0) -> (1,0) -> (2,0) -> (3,0) and the
  // jump back to (0,0).
  Build({std::string("N1:") + c.startCode + " O2.1:RAIL20 N3:RAIL30 N4:RAIL00"});
  ASSERT_EQ(board->listRailStartSlot.size(), 1u);
  BlockInterface* crunky = board->GetBlock(1, 0);
  ASSERT_NE(crunky, nullptr);
  Chip* jumper = ChipAt(3, 0);
  At(2, 0)->gravity = false;
  const bool crunkyCellGravity = At(1, 0)->gravity;

  engine::RoutineHandle handle = game->StartRoutine(game->DoMoveRailBoard());
  ASSERT_GE(engine::Engine::StepUntil([this] { return game->isLockDrop; }, 100), 0);
  EXPECT_EQ(Lock(), (LockState{false, true, 1}));
  // The piece that crossed the jump starts next to its new cell, on the
  // picture's side, and has one frame of its slide behind it.
  const engine::Vec3 entry = At(0, 0)->gameObject()->Position() + engine::Vec3{c.dx, c.dy, 0} * 68;
  const engine::Vec3 seen = jumper->gameObject()->Position();
  EXPECT_LT((seen - entry).Length(), 10) << seen.x << "," << seen.y;
  const int held = engine::Engine::StepUntil([this] { return !game->isLockDrop; }, 100);
  EXPECT_EQ(held, 20);  // 0.4 s
  EXPECT_EQ(Lock(), (LockState{true, false, 0}));
  engine::Engine::StepUntil([&] { return !handle.IsRunning(); }, 100);
  EXPECT_FALSE(handle.IsRunning());

  EXPECT_EQ(Board(4, 1), (std::vector<std::string>{"N4 N1 E N3"}));
  EXPECT_EQ(board->GetBlock(2, 0), crunky);
  EXPECT_EQ(crunky->slot.Get(), At(2, 0));
  EXPECT_EQ(board->GetBlock(1, 0), nullptr);
  EXPECT_EQ(Data().blocks.At(1, 0), IBlockType::None);
  EXPECT_EQ(Data().chips.At(0, 0), 3);
  EXPECT_EQ(At(2, 0)->gravity, crunkyCellGravity);
  EXPECT_FALSE(At(3, 0)->gravity);
  EXPECT_EQ(crunky->gameObject()->Position(), At(2, 0)->gameObject()->Position());
  ExpectCellsInPlace();
}

TEST_F(BoardMovesTest, AStepCutShortGivesBackTheDropLockAndItsAnimation) {
  Build({"N1:RAIL10 N2:RAIL00"});
  game->StartRoutine(game->DoMoveRailBoard());
  ASSERT_GE(engine::Engine::StepUntil([this] { return game->isLockDrop; }, 100), 0);
  game->StopAllRoutines();
  // A quit stops it so: the drop lock and the animation go, input stays off.
  EXPECT_EQ(Lock(), (LockState{false, false, 0}));
}

INSTANTIATE_TEST_SUITE_P(Pictures, RailTest,
                         testing::Values(RailCase{"RAIL1001", -1, 0}, RailCase{"RAIL1011", -1, 0},
                                         RailCase{"RAIL1002", 1, 0}, RailCase{"RAIL1009", 1, 0},
                                         RailCase{"RAIL1003", 0, 1}, RailCase{"RAIL1010", 0, 1},
                                         RailCase{"RAIL1004", 0, -1}, RailCase{"RAIL1012", 0, -1},
                                         RailCase{"RAIL10", 0, 0}, RailCase{"RAIL1013", 0, 0}));

// --- moving areas

struct SlideCase {
  const char* moving;     // the area's field
  int shift;              // pitches to the right
  int lockedFrames;       // the lock, for one slide of `shift` pitches
};

class MovingAreaTest : public BoardMovesTest, public testing::WithParamInterface<SlideCase> {
 protected:
  void BuildArea(const std::string& moving, const std::vector<std::string>& rows) {
    PacketGameMapData row = BoardRow(rows);
    row.moving = moving;
    BuildLevel({row}, GoalTarget::Score);
  }
};

TEST_P(MovingAreaTest, SlidesLeadingEdgeFirstOnlyWhenCrushedIn) {
  const SlideCase& c = GetParam();
  // Two areas, one per row; only the lower one is crushed in.
  const std::string upper = std::string("02") + std::to_string(c.shift) + "2:21";
  BuildArea(std::string(c.moving) + "," + upper, {"N3 N4 0 0", "0 0 0 0", "N1 N2 0 0"});
  ASSERT_EQ(Data().listMovingSlot.size(), 2u);

  // Nothing crushed: neither moves.
  RunStep(game->DoMoveBoard(false));
  EXPECT_EQ(Board(4, 3), (std::vector<std::string>{"N3 N4 0 0", "0 0 0 0", "N1 N2 0 0"}));

  Chip* left = ChipAt(0, 0);
  board->SlotCrush(1, 0, false, ScoreType::Match3, true, 0, -1, Side::Null, false, -1);
  ASSERT_GE(Settle(), 0);
  EXPECT_TRUE(Data().listMovingSlot[0].isTrigger);
  EXPECT_FALSE(Data().listMovingSlot[1].isTrigger);
  const Run run = RunStep(game->DoMoveBoard(false));
  EXPECT_EQ(run.locked, (LockState{false, true, 1}));
  EXPECT_EQ(run.lockedFrames, c.lockedFrames);
  EXPECT_EQ(Lock(), (LockState{true, false, 0}));

  std::vector<std::string> upperRow{"N3", "N4", "0", "0"}, lowerRow{"0", "0", "0", "0"};
  lowerRow[static_cast<size_t>(c.shift)] = "N1";
  lowerRow[static_cast<size_t>(c.shift) + 1] = "E";
  auto join = [](const std::vector<std::string>& v) {
    std::string s;
    for (const auto& t : v) s += (s.empty() ? "" : " ") + t;
    return s;
  };
  EXPECT_EQ(Board(4, 3), (std::vector<std::string>{join(upperRow), "0 0 0 0", join(lowerRow)}));
  EXPECT_EQ(ChipAt(c.shift, 0), left);
  EXPECT_TRUE(Data().listMovingSlot[0].isMoveReverse());
  EXPECT_FALSE(Data().listMovingSlot[1].isMoveReverse());
  EXPECT_FALSE(Data().slots.At(0, 0));
  EXPECT_TRUE(Data().slots.At(c.shift + 1, 0));
  EXPECT_EQ((*board->GetSlot(c.shift, 0))[Side::Right], board->GetSlot(c.shift + 1, 0));
  ExpectCellsInPlace();
}

// One pitch takes 0.4 s; two take 0.4 x 2^(1/3), about 0.504 s.
INSTANTIATE_TEST_SUITE_P(Shifts, MovingAreaTest,
                         testing::Values(SlideCase{"0010:21", 1, 20}, SlideCase{"0020:21", 2, 26}));

TEST_F(MovingAreaTest, FirstMoveSlidesEveryAreaAndTheNextSlideGoesBack) {
  BuildArea("0010:21", {"N1 N2 0"});
  RunStep(game->DoMoveBoard(true));
  EXPECT_EQ(Board(3, 1), (std::vector<std::string>{"0 N1 N2"}));
  Data().listMovingSlot[0].isTrigger = true;
  RunStep(game->DoMoveBoard(false));
  EXPECT_EQ(Board(3, 1), (std::vector<std::string>{"N1 N2 0"}));
  ExpectCellsInPlace();
}

TEST_F(MovingAreaTest, AnAreaReachingOffTheBoardMovesOnlyItsCells) {
  BuildArea("", {"N1 N2 0", "N3 N4 0"});
  // Such areas come from the editor, not through the level reader. One
  // starts a column left of the board and slides right; one at the top
  // would slide off the board.
  MapDataMovingSlot offLeft(-1, 0, 0, 0, 3, 1);
  MapDataMovingSlot offTop(0, 1, 0, 9, 2, 1);
  Data().listMovingSlot = {offLeft, offTop};
  RunStep(game->DoMoveBoard(true));
  EXPECT_EQ(Board(3, 2), (std::vector<std::string>{"N1 N2 0", "0 N3 N4"}));
  // And back again, the part off the board still without cells.
  RunStep(game->DoMoveBoard(true));
  EXPECT_EQ(Board(3, 2), (std::vector<std::string>{"N1 N2 0", "N3 N4 0"}));
  ExpectCellsInPlace();
}

TEST_F(MovingAreaTest, NoCellLandsOnACellOutsideTheArea) {
  BuildArea("0010:11", {"N1 N2"});
  RunStep(game->DoMoveBoard(true));
  EXPECT_EQ(Board(2, 1), (std::vector<std::string>{"N1 N2"}));
  EXPECT_EQ(board->slots.size(), 2u);
  EXPECT_TRUE(game->moveGeneratorPosition.empty());
  ExpectCellsInPlace();
}

TEST_F(MovingAreaTest, AFigureUncoveredByTheSlideIsFreed) {
  // A jailed chip covers the figure's cell until the area slides a plain
  // cell over it.
  BuildArea("0010:21", {"N2 N1:O1 0"});
  SetGoal(CollectBlockType::RescueGingerMan, 1);
  Data().rescueGinerManSize.At(1, 0) = RescueGingerManSize::Size1x2;
  board->ObjRescueGingerMan["1x0"] = engine::GameObject::Create("Figure");
  game->CheckRescueGingerMan(1, 0);
  const auto claimed = [this] {
    return game->countOfEachTargetCountPreValue[static_cast<size_t>(CollectBlockType::RescueGingerMan)] == 0;
  };
  ASSERT_FALSE(claimed());
  RunStep(game->DoMoveBoard(true));
  EXPECT_TRUE(claimed());
}

TEST_F(MovingAreaTest, RefillSourcesTravelWithTheirCells) {
  BuildArea("0010:11", {"N1:G 0"});
  RunStep(game->DoMoveBoard(true));
  EXPECT_TRUE(board->dicGeneratorDrop.contains(BoardPosition(1, 0)));
  EXPECT_FALSE(board->dicGeneratorDrop.contains(BoardPosition(0, 0)));
  EXPECT_EQ(game->moveGeneratorPosition.at(BoardPosition(0, 0)), BoardPosition(1, 0));
  board->SlotCrush(1, 0, false, ScoreType::Match3, true, 0, -1, Side::Null, false, -1);
  ASSERT_GE(Settle(), 0);
  EXPECT_NE(ChipAt(1, 0), nullptr);
}

// --- rotating squares

struct TurnCase {
  const char* rotation;             // the squares' field
  std::vector<std::string> before;  // the board, top row first
  std::vector<std::string> after;   // after one turn of every square
  int animate;                      // one held per turning square
};

class RotatingSquareTest : public BoardMovesTest, public testing::WithParamInterface<TurnCase> {
 protected:
  void BuildSquare(const std::string& rotation, const std::vector<std::string>& rows, const std::string& drop = "") {
    PacketGameMapData row = BoardRow(rows, drop);
    row.rotation = rotation;
    BuildLevel({row}, GoalTarget::Score);
  }
};

TEST_P(RotatingSquareTest, TurnsTheSquareAQuarterInItsDirection) {
  const TurnCase& c = GetParam();
  BuildSquare(c.rotation, c.before);
  const int columns = static_cast<int>(std::count(c.before[0].begin(), c.before[0].end(), ' ')) + 1;
  const int rows = static_cast<int>(c.before.size());
  const Run run = RunStep(game->DoRotationBoard(true));
  // A square holds input and one animation, never the drop lock.
  EXPECT_EQ(run.locked, (LockState{false, false, c.animate}));
  // 0.24 s up, 0.5 s turn, 0.1 s, 0.24 s down, 0.2 s settle: 64 frames.
  EXPECT_EQ(run.lockedFrames, 64);
  EXPECT_EQ(Lock(), (LockState{true, false, 0}));
  EXPECT_EQ(Board(columns, rows), c.after);
  ExpectCellsInPlace();
  for (auto& [key, ref] : board->slots) {
    Slot* cell = ref.Get();
    EXPECT_EQ(cell->gameObject()->Parent(), board->slotGroup.Get());
    EXPECT_EQ(cell->gameObject()->LocalEulerAngles(), (engine::Vec3{}));
    Chip* chip = cell->GetChip();
    EXPECT_EQ(Data().chips.At(cell->x, cell->y), chip != nullptr ? chip->id : -1) << cell->x << "," << cell->y;
    BlockInterface* block = cell->GetBlock();
    EXPECT_EQ(Data().blocks.At(cell->x, cell->y), block != nullptr ? block->blockType : IBlockType::None);
  }
}

// (u, v) -> (v, n-1-u) clockwise, (n-1-v, u) the other way: clockwise the
// bottom-left corner goes to the top-left, the other way to the bottom-right.
INSTANTIATE_TEST_SUITE_P(
    Squares, RotatingSquareTest,
    testing::Values(TurnCase{"11:3C", {"N1 N2 N3", "N4 N5 N6", "N2 N3 N1"}, {"N2 N4 N1", "N3 N5 N2", "N1 N6 N3"}, 1},
                    TurnCase{"11:3R", {"N1 N2 N3", "N4 N5 N6", "N2 N3 N1"}, {"N3 N6 N1", "N2 N5 N3", "N1 N4 N2"}, 1},
                    // Even squares turn about the corner between their middle cells.
                    TurnCase{"11:2C,31:2R", {"N1 N2 N3 N4", "N5 N6 N1 N2"}, {"N5 N1 N4 N2", "N6 N2 N3 N1"}, 2},
                    // An obstacle turns with its cell.
                    TurnCase{"11:3C", {"N1 N2 N3", "N4 N5 N6", "O2.1 N3 N1"}, {"E N4 N1", "N3 N5 N2", "N1 N6 N3"}, 1}));

TEST_F(RotatingSquareTest, TheSquareTurnsAboveTheBoardAndComesBackUnder) {
  BuildSquare("11:3C", {"N1 N2 N3", "N4 N5 N6", "N2 N3 N1", "N5 N6 N5"});
  auto layers = [](Slot* cell) {
    std::multiset<std::string> out;
    for (auto* r : cell->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true))
      out.insert(r->SortingLayerName());
    return out;
  };
  Slot* centre = At(1, 1);
  const std::multiset<std::string> own = layers(centre), above = layers(At(1, 3));
  ASSERT_FALSE(own.empty());
  ASSERT_EQ(own.count("GameEffect"), 0u);
  engine::RoutineHandle turn = game->StartRoutine(game->DoRotationBoard(true));
  ASSERT_GE(engine::Engine::StepUntil([this] { return game->animate > 0; }, 100), 0);
  EXPECT_EQ(layers(centre).count("GameEffect"), own.size());
  // Only the square's cells go above; the row over it stays.
  EXPECT_EQ(layers(At(1, 3)), above);
  engine::Engine::StepUntil([&] { return !turn.IsRunning(); }, 200);
  EXPECT_EQ(layers(centre), own);
}

TEST_F(RotatingSquareTest, AnUntriggeredSquareStays) {
  BuildSquare("11:3C", {"N1 N2 N3", "N4 N5 N6", "N2 N3 N1"});
  const Run run = RunStep(game->DoRotationBoard(false));
  EXPECT_EQ(run.lockedFrames, 0);
  EXPECT_EQ(Board(3, 3), (std::vector<std::string>{"N1 N2 N3", "N4 N5 N6", "N2 N3 N1"}));
}

TEST_F(RotatingSquareTest, TheRefillSourceStaysAtItsPlace) {
  // The source at the top-left; after a clockwise turn the cell from the
  // bottom-left stands there, and the old source at the top-right.
  BuildSquare("11:3C", {"N1:G N2 N3", "N4 N5 N6", "N2 N3 N1"});
  Slot* source = At(0, 2);
  Slot* comes = At(0, 0);
  ASSERT_NE(source->gameObject()->GetComponent<SlotGenerator>(), nullptr);
  RunStep(game->DoRotationBoard(true));
  EXPECT_EQ(At(0, 2), comes);
  EXPECT_TRUE(comes->generator);
  ASSERT_NE(comes->gameObject()->GetComponent<SlotGenerator>(), nullptr);
  EXPECT_TRUE(comes->gameObject()->GetComponent<SlotGenerator>()->Enabled());
  EXPECT_FALSE(source->generator);
  EXPECT_FALSE(source->gameObject()->GetComponent<SlotGenerator>()->Enabled());
  // The cell at the source refills; the old source, now elsewhere, does not.
  game->isPlaying = true;
  board->SlotCrush(0, 2, false, ScoreType::Match3, true, 0, -1, Side::Null, false, -1);
  board->SlotCrush(2, 2, false, ScoreType::Match3, true, 0, -1, Side::Null, false, -1);
  ASSERT_GE(Settle(), 0);
  EXPECT_NE(ChipAt(0, 2), nullptr);
  EXPECT_EQ(ChipAt(2, 2), nullptr);
  EXPECT_EQ(At(2, 2), source);
}

// --- the turn loop

TEST_F(MovingAreaTest, TheTurnLoopRunsRailsAfterEveryMoveButNotAtTheStart) {
  // A rail ring of two cells side by side, and an area above that is never
  // crushed in: the start slides it once, a move leaves it.
  PacketGameMapData row = BoardRow({"N5 N6 0", "0 0 0", "N1:RAIL10 N2:RAIL00 0"});
  row.moving = "0212:21";
  BuildLevel({row}, GoalTarget::Score);
  engine::RoutineHandle start = game->StartRoutine(game->firstDyanmicBoard(0));
  engine::Engine::StepUntil([&] { return !start.IsRunning(); }, 400);
  ASSERT_FALSE(start.IsRunning());
  EXPECT_EQ(Board(3, 3), (std::vector<std::string>{"0 N5 N6", "0 0 0", "N1 N2 0"}));

  game->TurnStart();
  game->TurnEnd();
  ASSERT_GE(engine::Engine::StepUntil([this] { return game->isTurnResultEnd; }, 400), 0);
  EXPECT_EQ(Board(3, 3), (std::vector<std::string>{"0 N5 N6", "0 0 0", "N2 N1 0"}));
  EXPECT_EQ(Lock(), (LockState{true, false, 0}));
}

// --- the chameleon step, which the turn loop never starts

struct ChameleonCase {
  const char* row;
  int changed;
  int lockedFrames;  // input held off while the chameleons change
};

class ChameleonStepTest : public BoardMovesTest, public testing::WithParamInterface<ChameleonCase> {};

TEST_P(ChameleonStepTest, EveryChameleonChangesAndInputWaitsForThem) {
  const ChameleonCase& c = GetParam();
  Build({c.row});
  const Run run = RunStep(game->DoChameleonChangeColor());
  EXPECT_EQ(game->chameleonColorChanged, c.changed);
  EXPECT_EQ(run.lockedFrames, c.lockedFrames);
  EXPECT_TRUE(game->isPlaying);
}

// 0.8 s for any change; none holds nothing past its own frame.
INSTANTIATE_TEST_SUITE_P(Boards, ChameleonStepTest,
                         testing::Values(ChameleonCase{"N1 N2 N3", 0, 0}, ChameleonCase{"N1R N2 N3R", 2, 40}));

// --- the start-of-level pulses and the match-end step, which nothing starts

TEST_F(MovingAreaTest, ThePulsesReturnEveryCellToItsPlace) {
  PacketGameMapData row = BoardRow({"N1 N2 N3", "N4 N5 N6", "N2 N3 N1"});
  row.moving = "0212:11";
  row.rotation = "11:3C";
  BuildLevel({row}, GoalTarget::Score);
  for (int which = 0; which < 2; ++which) {
    engine::RoutineHandle pulse = game->StartRoutine(which == 0 ? game->DoScaleMovingBoard(Data().listMovingSlot[0])
                                                                : game->DoScaleRotationBoard(Data().listRotationSlot[0]));
    engine::Engine::Step();
    EXPECT_NE(At(0, 2)->gameObject()->Parent(), board->slotGroup.Get());
    // Up in 0.24 s, 0.5 s held, down in 0.24 s.
    EXPECT_EQ(engine::Engine::StepUntil([&] { return !pulse.IsRunning(); }, 200), 48);
    engine::Engine::Step();
    for (auto& [key, ref] : board->slots) EXPECT_EQ(ref.Get()->gameObject()->Parent(), board->slotGroup.Get());
    EXPECT_EQ(board->slotGroup.Get()->FindChild("scale_center"), nullptr);
    ExpectCellsInPlace();
  }
}

TEST_F(BoardMovesTest, TheMatchEndStepWaitsForTheSpewingFactories) {
  Build({"N1 N2 N3"});
  game->SpewingCandyFactoryCount = 1;
  engine::RoutineHandle step = game->StartRoutine(game->DoMatchEndProcess());
  engine::Engine::StepFrames(50);
  EXPECT_TRUE(step.IsRunning());
  game->SpewingCandyFactoryCount = 0;
  // More than 0.2 s without a spewing factory.
  const int frames = engine::Engine::StepUntil([&] { return !step.IsRunning(); }, 100);
  EXPECT_GE(frames, 10);
  EXPECT_LE(frames, 12);
}
