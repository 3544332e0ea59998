// The board's border pieces, the frames of moving areas, the border fades and
// the tutorial guide with its cursor and its pull on the hint.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "app/GameWiring.h"
#include "level/MapDataMovingSlot.h"
#include "level/MapDataRotationSlot.h"
#include "engine/Engine.h"
#include "engine/SpriteRenderer.h"
#include "InputFixture.h"
#include "support/BoardFixture.h"

namespace {

using engine::GameObject;
using engine::Vec3;

bool Near(Vec3 a, Vec3 b) { return std::fabs(a.x - b.x) < 1e-3f && std::fabs(a.y - b.y) < 1e-3f; }

// The pieces of the border by type, and where each stands.
struct Piece {
  int type;
  Vec3 at;
};

std::vector<Piece> Pieces(const BoardManager& board) {
  std::vector<Piece> out;
  const GameObject* outline = board.BoardOutlineGroup.Get();
  if (outline == nullptr) return out;
  const std::string prefix = "BoardOutline_";
  for (size_t i = 0; i < outline->ChildCount(); ++i) {
    const GameObject* piece = outline->Child(i);
    if (piece->IsDestroying() || !piece->Name().starts_with(prefix)) continue;
    out.push_back({std::stoi(piece->Name().substr(prefix.size())), piece->Position()});
  }
  return out;
}

std::map<int, int> Counts(const BoardManager& board) {
  std::map<int, int> counts;
  for (const Piece& p : Pieces(board)) counts[p.type] += 1;
  return counts;
}

// A board of plain chips with no three in a line anywhere.
std::vector<std::string> Quiet(int columns, int rows) {
  static const char* kColours[] = {"N1", "N2", "N3", "N4"};
  std::vector<std::string> out;
  for (int y = rows - 1; y >= 0; --y) {
    std::string line;
    for (int x = 0; x < columns; ++x) line += std::string(x > 0 ? " " : "") + kColours[(x + 2 * (y % 2)) % 4];
    out.push_back(line);
  }
  return out;
}

}  // namespace

// An edge piece of an area's frame: the cell it stands on, its place on the
// cell and its turn.
using Edge = std::tuple<int, int, int, int, int>;

std::set<Edge> Edges(const std::vector<engine::WeakRef<GameObject>>& list) {
  std::set<Edge> out;
  for (const auto& ref : list) {
    GameObject* piece = ref.Get();
    if (piece == nullptr) continue;
    const Slot* cell = piece->Parent() != nullptr ? piece->Parent()->GetComponent<Slot>() : nullptr;
    if (cell == nullptr) continue;
    const Vec3 at = piece->LocalPosition();
    out.emplace(cell->x, cell->y, static_cast<int>(std::lround(at.x)), static_cast<int>(std::lround(at.y)),
                static_cast<int>(std::lround(piece->LocalEulerAngles().z)));
  }
  return out;
}

class BoardOutlineTest : public BoardTest {
 protected:
  void BuildTutorial(const std::vector<std::string>& rows, const std::string& pair) {
    PacketGameMapData row = BoardRow(rows);
    row.map_param = "Tutorial:" + pair;
    BuildLevel({row}, GoalTarget::Score);
  }

  // The border's sprites, all of them, by their alpha.
  std::set<float> Alphas() const {
    std::set<float> out;
    for (auto* sprite : board->BoardOutlineGroup.Get()->GetComponentsInChildren<engine::SpriteRenderer>(true))
      out.insert(sprite->GetColor().a);
    return out;
  }
};

// --- the border

struct CornerCase {
  const char* name;
  std::vector<std::string> rows;
  GoalTarget target;
  const char* road;    // the first sub-board's gates, "xy:xy"
  bool nextBoard;      // a second sub-board follows
  std::map<int, int> types;
};

class OutlineCornerTest : public BoardOutlineTest, public testing::WithParamInterface<CornerCase> {};

TEST_P(OutlineCornerTest, EachCornerTakesThePieceOfTheCellsAroundIt) {
  const CornerCase& c = GetParam();
  PacketGameMapData row = BoardRow(c.rows);
  row.road = c.road;
  std::vector<PacketGameMapData> rows{row};
  if (c.nextBoard) rows.push_back(BoardRow({"E E"}));
  BuildLevel(rows, c.target);
  EXPECT_EQ(Counts(*board), c.types);
  GameObject* outline = board->BoardOutlineGroup.Get();
  ASSERT_NE(outline, nullptr);
  EXPECT_EQ(outline->Name(), "outline");
  EXPECT_EQ(outline->Parent(), board->slotGroup.Get());
  EXPECT_TRUE(Near(outline->LocalPosition(), {}));
  // A digging board's border lies under everything.
  for (auto* sprite : outline->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
    EXPECT_EQ(sprite->SortingOrder() == 0, c.target == GoalTarget::Digging);
  }
}

const std::vector<std::string> kFull(9, "R R R R R R R R R");
// A cell sticking out to the left at (0, 1), with two cells over each other right of it.
const std::vector<std::string> kSpur{"0 E", "E E", "0 E"};

INSTANTIATE_TEST_SUITE_P(
    Boards, OutlineCornerTest,
    testing::Values(
        CornerCase{"SingleCell", {"E"}, GoalTarget::Score, "", false, {{1, 1}, {3, 1}, {5, 1}, {7, 1}}},
        CornerCase{"DiagonalRising", {"0 E", "E 0"}, GoalTarget::Score, "", false,
                   {{1, 2}, {3, 1}, {5, 1}, {7, 2}, {12, 1}}},
        CornerCase{"DiagonalFalling", {"E 0", "0 E"}, GoalTarget::Score, "", false,
                   {{1, 1}, {3, 2}, {5, 2}, {7, 1}, {13, 1}}},
        CornerCase{"FullBoard", kFull, GoalTarget::Score, "", false,
                   {{1, 1}, {3, 1}, {5, 1}, {7, 1}, {8, 8}, {9, 8}, {10, 8}, {11, 8}}},
        // Every position of a digging board is a cell: its own outer corners.
        CornerCase{"DiggingBoard", {"E"}, GoalTarget::Digging, "", false,
                   {{14, 1}, {15, 1}, {16, 1}, {17, 1}, {8, 8}, {9, 8}, {10, 8}, {11, 8}}},
        CornerCase{"Spur", kSpur, GoalTarget::Score, "01:10", false,
                   {{1, 2}, {2, 1}, {3, 1}, {5, 2}, {6, 1}, {7, 1}, {11, 2}}},
        // The enter gate on the left column opens the border there; the last
        // sub-board's exit stays closed.
        CornerCase{"RoadEnterGate", kSpur, GoalTarget::Pennivale, "01:10", false,
                   {{1, 1}, {2, 1}, {3, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}, {9, 1}, {11, 2}}},
        // With a sub-board after it, the exit in the bottom row opens too.
        CornerCase{"RoadBothGates", kSpur, GoalTarget::Pennivale, "01:10", true,
                   {{1, 1}, {2, 1}, {3, 1}, {6, 1}, {8, 1}, {9, 1}, {10, 1}, {11, 3}}}),
    [](const testing::TestParamInfo<CornerCase>& param) { return std::string(param.param.name); });

TEST_F(BoardOutlineTest, APieceStandsWhereItsTypeSays) {
  // A row of two cells and a rising diagonal pair.
  Build({"0 0 E", "E E 0"});
  const auto p = [this](int x, int y, float dx, float dy) { return board->GetSlotPosition(x, y) + Vec3{dx, dy, 0}; };
  const std::vector<Piece> expected{
      {5, p(0, 0, -20, -20)},  // outer corner below the first cell, left
      {1, p(0, 0, -20, 20)},   // outer corner above it
      {8, p(1, 0, -34, 34)},   // the straight piece over the join of the two cells
      {9, p(1, 0, -34, -34)},  // and under it
      {12, p(1, 1, 15, -15)},  // where the second cell meets the raised one at a corner
      {3, p(2, 1, 20, 20)},    // the raised cell's outer corner, upper right
  };
  const std::vector<Piece> pieces = Pieces(*board);
  for (const Piece& want : expected) {
    const bool found = std::any_of(pieces.begin(), pieces.end(),
                                   [&](const Piece& got) { return got.type == want.type && Near(got.at, want.at); });
    EXPECT_TRUE(found) << "type " << want.type << " at " << want.at.x << ", " << want.at.y;
  }
}

TEST_F(BoardOutlineTest, AFadeInStopsTheFadeOutAndStartsFromNothing) {
  Build({"E E"});
  EXPECT_EQ(Alphas(), (std::set<float>{1}));
  board->FadeBoardOutline(false);
  engine::Engine::StepFrames(5);
  ASSERT_EQ(Alphas().size(), 1u);
  EXPECT_NEAR(*Alphas().begin(), 0.32 / 0.42, 1e-5);
  board->FadeBoardOutline(true);
  EXPECT_EQ(Alphas(), (std::set<float>{0}));
  engine::Engine::Step();
  EXPECT_NEAR(*Alphas().begin(), 0.02 / 0.42, 1e-5);
  // 0.42 s: the last frame's alpha stays, and no fade-out comes back.
  engine::Engine::StepFrames(40);
  ASSERT_EQ(Alphas().size(), 1u);
  EXPECT_NEAR(*Alphas().begin(), 0.40 / 0.42, 1e-5);
  board->OffBoardOutline();
  EXPECT_EQ(Alphas(), (std::set<float>{0}));
}

// --- frames of moving areas

TEST_F(BoardOutlineTest, AMovedAreaIsFramedAgainAtItsNewPlace) {
  GameWiring::Install();
  PacketGameMapData row = BoardRow({"N1 N2 0 N3"});
  row.moving = "0010:21";
  BuildLevel({row}, GoalTarget::Score);
  MapDataMovingSlot& area = board->boardData->listMovingSlot.at(0);
  // Each side of the area's cells that faces out of it: the left cell's left,
  // top and bottom, the right cell's right, top and bottom.
  const auto edges = [&area] { return Edges(area.listEffects); };
  const auto framed = [](int left) {
    return std::set<Edge>{{left, 0, -34, 0, 0},      {left, 0, 0, 34, 270},      {left, 0, 0, -34, 90},
                          {left + 1, 0, 34, 0, 180}, {left + 1, 0, 0, 34, 270}, {left + 1, 0, 0, -34, 90}};
  };
  EXPECT_EQ(edges(), framed(0));
  const GameObject* before = board->BoardOutlineGroup.Get();

  engine::RoutineHandle move = game->StartRoutine(game->DoMoveBoard(true));
  ASSERT_GE(engine::Engine::StepUntil([this] { return game->animate > 0; }, 100), 0);
  engine::Engine::Step();
  EXPECT_EQ(Alphas(), (std::set<float>{0}));  // hidden while the cells slide
  ASSERT_GE(engine::Engine::StepUntil([&] { return !move.IsRunning(); }, 200), 0);
  EXPECT_EQ(edges(), framed(1));
  EXPECT_EQ(engine::Pools::Get("GamePlaying").SpawnedCount(), 6);
  // The border is drawn again round the cells where they now stand, fading in.
  EXPECT_NE(board->BoardOutlineGroup.Get(), before);
  EXPECT_EQ(Counts(*board), (std::map<int, int>{{1, 1}, {3, 1}, {5, 1}, {7, 1}, {8, 2}, {9, 2}}));
  const std::vector<Piece> pieces = Pieces(*board);
  EXPECT_TRUE(std::any_of(pieces.begin(), pieces.end(), [this](const Piece& p) {
    return p.type == 5 && Near(p.at, board->GetSlotPosition(1, 0) + Vec3{-20, -20, 0});
  }));
  EXPECT_LT(*Alphas().rbegin(), 1.0f);
}

TEST_F(BoardOutlineTest, ATurnedSquareIsFramedAgainRoundItsCellsAsTheyNowStand) {
  GameWiring::Install();
  PacketGameMapData row = BoardRow({"N1 N2 N3", "N4 N5 N6", "0 N3 N1"});
  row.rotation = "11:3C";
  BuildLevel({row}, GoalTarget::Score);
  MapDataRotationSlot& square = board->boardData->listRotationSlot.at(0);
  // The gap at (0, 0) is framed from inside the square too.
  std::set<Edge> before = Edges(square.listEffects);
  EXPECT_EQ(before.size(), 12u);
  EXPECT_TRUE(before.contains(Edge{1, 0, -34, 0, 0}));
  EXPECT_TRUE(before.contains(Edge{0, 1, 0, -34, 90}));

  engine::RoutineHandle turn = game->StartRoutine(game->DoRotationBoard(true));
  ASSERT_GE(engine::Engine::StepUntil([this] { return game->animate > 0; }, 100), 0);
  engine::Engine::StepFrames(10);
  ASSERT_EQ(Alphas().size(), 1u);
  EXPECT_LT(*Alphas().begin(), 1.0f);  // fading out while the square turns
  const GameObject* outlineBefore = board->BoardOutlineGroup.Get();
  ASSERT_GE(engine::Engine::StepUntil([&] { return !turn.IsRunning(); }, 300), 0);

  // Clockwise the gap went to (0, 2): the frame follows it.
  const std::set<Edge> after = Edges(square.listEffects);
  EXPECT_EQ(after.size(), 12u);
  EXPECT_TRUE(after.contains(Edge{0, 1, 0, 34, 270}));
  EXPECT_TRUE(after.contains(Edge{1, 2, -34, 0, 0}));
  EXPECT_FALSE(after.contains(Edge{1, 0, -34, 0, 0}));
  EXPECT_EQ(engine::Pools::Get("GamePlaying").SpawnedCount(), 12);
  EXPECT_NE(board->BoardOutlineGroup.Get(), outlineBefore);
  EXPECT_EQ(Counts(*board)[2], 0);   // the inner corner beside the gap it left
  EXPECT_EQ(Counts(*board)[6], 1);  // the inner corner beside the gap's new place
}

// --- the tutorial guide

TEST_F(BoardOutlineTest, ATutorialPairIsFramedAndTheCursorActsTheSwapOut) {
  BuildTutorial(Quiet(4, 6), "3,4,3,5");
  EXPECT_TRUE(board->enabledTutorialOutlineEffect);
  // One 1 x 2 frame: the lower cell's bottom and sides, the upper cell's sides and top.
  using Frame = std::tuple<int, int, int, int, int>;  // cell x, y, local x, y, turn
  std::set<Frame> frame;
  for (const auto& ref : board->objTutorialEffects) {
    GameObject* piece = ref.Get();
    ASSERT_NE(piece, nullptr);
    const Slot* cell = piece->Parent()->GetComponent<Slot>();
    ASSERT_NE(cell, nullptr);
    frame.emplace(cell->x, cell->y, static_cast<int>(std::lround(piece->LocalPosition().x)),
                  static_cast<int>(std::lround(piece->LocalPosition().y)),
                  static_cast<int>(std::lround(piece->LocalEulerAngles().z)));
  }
  EXPECT_EQ(frame, (std::set<Frame>{{3, 4, 0, -34, 90}, {3, 4, -34, 0, 0}, {3, 4, 34, 0, 0},
                                    {3, 5, -34, 0, 0}, {3, 5, 34, 0, 0}, {3, 5, 0, 34, 90}}));
  EXPECT_EQ(board->objTutorialEffects.size(), 6u);

  GameObject* cursor = board->objTutorialGuideCursor.Get();
  ASSERT_NE(cursor, nullptr);
  const Vec3 lower = board->GetSlotPosition(3, 4), upper = board->GetSlotPosition(3, 5);
  EXPECT_TRUE(Near(cursor->Position(), lower + Vec3{10, 10, 0}));
  // It presses, moves down onto (3, 4), lifts and goes back up to (3, 5), a
  // pass every 2.84 s; between the two places it keeps its column.
  std::vector<int> atLower, atUpper;
  bool wasLower = false, wasUpper = false;
  for (int step = 1; step <= 3 * 142; ++step) {
    engine::Engine::Step();
    const Vec3 at = cursor->Position();
    if (!atLower.empty()) {
      EXPECT_NEAR(at.x, lower.x, 1e-3) << step;
    }
    const bool isLower = Near(at, lower), isUpper = Near(at, upper);
    if (isLower && !wasLower) atLower.push_back(step);
    if (isUpper && !wasUpper) atUpper.push_back(step);
    wasLower = isLower;
    wasUpper = isUpper;
  }
  ASSERT_EQ(atLower.size(), 3u);
  ASSERT_EQ(atUpper.size(), 3u);
  // 0.2 s wait, 0.2 s press with 0.7 s wait, 1 s move, 0.2 s lift, 0.74 s back.
  EXPECT_EQ(atLower[0], 95);
  for (size_t pass = 0; pass < 3; ++pass) {
    EXPECT_EQ(atUpper[pass] - atLower[pass], 47);
    if (pass > 0) {
      EXPECT_EQ(atLower[pass] - atLower[pass - 1], 142);
    }
  }
  EXPECT_NEAR(cursor->LocalScale().x, 1.3f, 1e-5);

  board->RemoveTutorialOutlineEffect();
  engine::Engine::Step();
  EXPECT_FALSE(board->enabledTutorialOutlineEffect);
  EXPECT_TRUE(board->objTutorialEffects.empty());
  EXPECT_EQ(board->objTutorialGuideCursor.Get(), nullptr);
}

TEST_F(BoardOutlineTest, APairNamingAPositionWithoutACellFramesOnlyTheCellThatIsThere) {
  // (1, 0) has no cell: its half of the frame is left out, none in the void.
  BuildTutorial({"N1 0 N2"}, "0,0,1,0");
  EXPECT_TRUE(board->enabledTutorialOutlineEffect);
  ASSERT_EQ(board->objTutorialEffects.size(), 3u);
  for (const auto& ref : board->objTutorialEffects) {
    const Slot* cell = ref.Get()->Parent()->GetComponent<Slot>();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell, At(0, 0));
  }
  engine::Engine::StepFrames(200);
}

struct HintCase {
  const char* pair;
  bool shown;
  std::vector<int> move;  // the hinted swap, from and to
};

class TutorialHintTest : public BoardOutlineTest, public testing::WithParamInterface<HintCase> {};

// The five in the middle row is the hint of choice; the tutorial pair in the
// bottom row makes only a three.
TEST_P(TutorialHintTest, TheHintFollowsTheTutorialPairWhileTheGuideShows) {
  const HintCase& c = GetParam();
  GameWiring::Install();
  BuildTutorial({"N3 N4 N1 N6 N3", "N1 N1 N2 N1 N1", "N4 N4 N2 N4 N6"}, c.pair);
  ASSERT_GT(Settle(), 0);
  EXPECT_EQ(board->enabledTutorialOutlineEffect, c.shown);
  EXPECT_EQ(board->objTutorialGuideCursor.Get() != nullptr, c.shown);
  const auto hinted = [this] {
    game->SetBestMovesNull();
    game->ShowHint();
    if (!game->bestMove) return std::vector<int>{};
    const auto& m = *game->bestMove;
    return std::vector<int>{m.fromX, m.fromY, m.toX, m.toY};
  };
  const auto same = [](std::vector<int> a, std::vector<int> b) {
    if (a.size() != 4 || b.size() != 4) return false;
    return a == b || std::vector<int>{a[2], a[3], a[0], a[1]} == b;
  };
  EXPECT_TRUE(same(hinted(), c.move));
  // Once the guide is gone the hint chooses as always.
  GameMain::sessionHooks.removeTutorialOutlineEffect();
  EXPECT_FALSE(board->enabledTutorialOutlineEffect);
  EXPECT_TRUE(same(hinted(), {2, 1, 2, 2}));
}

INSTANTIATE_TEST_SUITE_P(Pairs, TutorialHintTest,
                         testing::Values(HintCase{"2,0,3,0", true, {2, 0, 3, 0}},
                                         // Diagonal, or two apart: no guide, and the hint as always.
                                         HintCase{"2,0,3,1", false, {2, 1, 2, 2}},
                                         HintCase{"0,0,2,0", false, {2, 1, 2, 2}}));

class TutorialMoveTest : public InputTest {};

TEST_F(TutorialMoveTest, TheGuideGoesAtTheFirstMove) {
  GameWiring::Install();
  BuildPlayable(Quiet(4, 6));
  board->boardData->tutorial1X = 3;
  board->boardData->tutorial1Y = 4;
  board->boardData->tutorial2X = 3;
  board->boardData->tutorial2Y = 5;
  board->DrawTutorialOutlineEffect();
  ASSERT_TRUE(board->enabledTutorialOutlineEffect);
  ASSERT_EQ(board->objTutorialEffects.size(), 6u);
  std::vector<engine::WeakRef<GameObject>> pieces = board->objTutorialEffects;
  pieces.push_back(board->objTutorialGuideCursor);

  // A swap that matches nothing and goes back still starts the turn.
  Drag(0, 0, 60, 0);
  StepFrames(2);
  EXPECT_FALSE(board->enabledTutorialOutlineEffect);
  EXPECT_TRUE(board->objTutorialEffects.empty());
  for (const auto& ref : pieces) {
    EXPECT_EQ(ref.Get(), nullptr);
  }
  ASSERT_GE(Settle(), 0);
  EXPECT_EQ(game->MoveCount(), kMoves);
}
