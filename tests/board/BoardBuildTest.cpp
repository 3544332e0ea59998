// The board stands up from a level row: where the group sits, where each cell
// is, which cells get obstacles, chips and generators, and the cells' order.
#include "board/SlotGenerator.h"
#include "board/pieces/BringDownChip.h"
#include "board/pieces/Crunky.h"
#include "board/pieces/ChocolateJail.h"
#include "support/BoardFixture.h"

using engine::Vec3;

namespace {

std::vector<std::string> Grid(int rows, int columns) {
  std::string row;
  for (int i = 0; i < columns; ++i) row += i == 0 ? "E" : " E";
  return std::vector<std::string>(static_cast<size_t>(rows), row);
}

}  // namespace

class BoardBuildTest : public BoardTest {};

TEST_F(BoardBuildTest, GroupIsCentredOnTheHudByCellCountAndEmptyEdgeColumns) {
  struct Case {
    int rows, columns;
    Vec3 group;  // from the HUD
  };
  const Case cases[] = {
      {9, 9, {0, 0, 0}},      // 81 cells, no empty column
      {8, 9, {0, -34, 0}},    // 72 cells: half a pitch lower
      {9, 8, {34, -34, 0}},   // 72 cells, one empty column on the right
      {1, 1, {0, 0, 0}},      // one cell; 0 and 8 empty columns differ evenly
  };
  for (Case c : cases) {
    SCOPED_TRACE(std::to_string(c.rows) + "x" + std::to_string(c.columns));
    c.group = c.group + kHudPosition;
    Build(Grid(c.rows, c.columns));
    EXPECT_EQ(board->slotGroup->Position(), c.group);
    EXPECT_EQ(board->slots.size(), static_cast<size_t>(c.rows * c.columns));
    EXPECT_EQ(At(0, 0)->gameObject()->Position(), (c.group + Vec3{-272, -272, 0}));
    EXPECT_EQ(board->GetSlotPosition(8, 8), (c.group + Vec3{272, 272, 0}));
    EXPECT_EQ(At(0, 0)->gameObject()->Name(), "Slot_0x0");
  }
}

TEST_F(BoardBuildTest, CellsHoldTheirObstaclesChipsAndGenerators) {
  Build({"E:G N3 E", "N4:O1 O2.3 N2"});
  // Bottom row: a jailed chip, a Crunky with no chip, a plain chip.
  ASSERT_NE(dynamic_cast<ChocolateJail*>(At(0, 0)->GetBlock()), nullptr);
  EXPECT_NE(ChipAt(0, 0), nullptr);
  EXPECT_EQ(ChipAt(0, 0)->id, 3);
  ASSERT_NE(dynamic_cast<Crunky*>(At(1, 0)->GetBlock()), nullptr);
  EXPECT_EQ(ChipAt(1, 0), nullptr);
  EXPECT_EQ(ChipAt(2, 0)->id, 1);
  EXPECT_EQ(ChipAt(0, 1), nullptr);
  EXPECT_EQ(At(1, 1)->GetBlock(), nullptr);
  EXPECT_EQ(ChipAt(1, 1)->id, 2);
  // Top row: a generator on (0, 1) only.
  EXPECT_NE(At(0, 1)->gameObject()->GetComponent<SlotGenerator>(), nullptr);
  EXPECT_TRUE(At(0, 1)->generator);
  EXPECT_EQ(At(1, 0)->gameObject()->GetComponent<SlotGenerator>(), nullptr);
  EXPECT_EQ(board->GetSlot(3, 0), nullptr);
  EXPECT_EQ(board->GetSlot(-1, 0), nullptr);
}

TEST_F(BoardBuildTest, CellsStepInKeyOrderBeforeEverythingElse) {
  Build(Grid(3, 3));
  int last = -1000;
  for (int x = 0; x < 3; ++x)
    for (int y = 0; y < 3; ++y) {
      EXPECT_GT(At(x, y)->UpdateOrder(), last);
      EXPECT_LT(At(x, y)->UpdateOrder(), ChipAt(0, 0) == nullptr ? 0 : ChipAt(0, 0)->UpdateOrder());
      last = At(x, y)->UpdateOrder();
    }
}

TEST_F(BoardBuildTest, RemoveBoardReturnsChipsAndDropsTheGroup) {
  Build({"N1 N2 N3"});
  Chip* chip = ChipAt(0, 0);
  ASSERT_NE(chip, nullptr);
  board->RemoveBoard();
  EXPECT_FALSE(chip->gameObject()->ActiveSelf());
  EXPECT_EQ(board->slotGroup.Get(), nullptr);
  EXPECT_EQ(board->GetSlot(0, 0), nullptr);
}

TEST_F(BoardBuildTest, ABoardBuiltAfterAnotherGetsEveryChipOfItsOwn) {
  // The second board reuses the first one's pooled chips.
  Build({"N1 N1 N4", "N1 N1 N4"});
  ASSERT_GT(Settle(), 0);
  const std::vector<std::string> rows{"N1 N3 N4 N2", "N1 N4 N3 N2", "N1 N2 N2 N2"};
  Build(rows);
  EXPECT_EQ(Board(4, 3), rows);
  ASSERT_GT(Settle(), 0);
  EXPECT_EQ(Board(4, 3), rows);
}

TEST_F(BoardBuildTest, ABringDownPieceShowsTheFirstBagAndASmallCandyHasNoPooledObject) {
  Build({"N1 N2"});
  auto* bag = dynamic_cast<BringDownChip*>(board->GetBringDownChip(0, 0, At(0, 0)->gameObject()->Position()));
  ASSERT_NE(bag, nullptr);
  EXPECT_EQ(bag->spriteType, 1);
  EXPECT_EQ(game->createdBringDownCount, 1);
  Chip* before = ChipAt(1, 0);
  EXPECT_EQ(board->GetNewCandyChip(1, 0, At(1, 0)->gameObject()->Position(), true), nullptr);
  EXPECT_EQ(ChipAt(1, 0), before);
}

TEST_F(BoardBuildTest, TheDragLineStandsHalfAPitchAlongItsStepTurnedAcrossIt) {
  struct Case {
    Vec3 to;
    float angle;
  };
  const Case cases[] = {
      {{68, 0, 0}, 90},   {{-68, 0, 0}, 90},  {{0, 68, 0}, 0},    {{0, -68, 0}, 0},
      {{68, 68, 0}, -45}, {{-68, -68, 0}, -45}, {{-68, 68, 0}, 45}, {{68, -68, 0}, 45},
      {{68, 30, 0}, 0},  // no straight or diagonal step
  };
  const Vec3 from{100, 200, 0};
  for (const Case& c : cases) {
    engine::GameObject* line = board->GetNewFruitBoxDragLine(from, from + c.to);
    ASSERT_NE(line, nullptr);
    EXPECT_FLOAT_EQ(line->LocalEulerAngles().z, c.angle) << c.to.x << "," << c.to.y;
    const Vec3 offset = line->Position() - from;
    EXPECT_NEAR(offset.Length(), 34, 1e-3);
    EXPECT_NEAR(offset.x * c.to.y - offset.y * c.to.x, 0, 1e-2);  // along the step
  }
}
