// Cells: neighbours, drop-relative neighbours, walls, the chain of drop heads,
// the gravity pause, chip links and the floor layers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/DropWall.h"
#include "board/SlotForChip.h"
#include "board/pieces/Chip.h"
#include "engine/Engine.h"
#include "engine/SpriteRenderer.h"
#include "support/BoardFixture.h"

using engine::Engine;

namespace {

class CellTest : public BoardTest {};

// A 3 by 3 board of empty cells, the centre falling in `dropCode`.
std::vector<std::string> Ring(const std::string& dropCode) {
  return {"E E E", "E E" + dropCode + " E", "E E E"};
}

struct DropCase {
  const char* code;
  Side down, up, left, right, downLeft, downRight, head;
};

TEST_F(CellTest, NeighboursRelativeToTheDropDirection) {
  const std::vector<DropCase> cases{
      {"", Side::Bottom, Side::Top, Side::Left, Side::Right, Side::BottomLeft, Side::BottomRight, Side::Top},
      {":DR", Side::Right, Side::Left, Side::Bottom, Side::Top, Side::BottomRight, Side::TopRight, Side::Left},
      {":DL", Side::Left, Side::Right, Side::Top, Side::Bottom, Side::TopLeft, Side::BottomLeft, Side::Right},
      {":DU", Side::Top, Side::Bottom, Side::Right, Side::Left, Side::TopRight, Side::TopLeft, Side::Bottom},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    TearDown();
    SetUp();
    Build(Ring(c.code));
    Slot* centre = At(1, 1);
    EXPECT_EQ(centre->GetNearSlotDropDown(), (*centre)[c.down]);
    EXPECT_EQ(centre->GetNearSlotDropUp(), (*centre)[c.up]);
    EXPECT_EQ(centre->GetNearSlotDropLeft(), (*centre)[c.left]);
    EXPECT_EQ(centre->GetNearSlotDropRight(), (*centre)[c.right]);
    EXPECT_EQ(centre->GetNearSlotDropDownLeft(), (*centre)[c.downLeft]);
    EXPECT_EQ(centre->GetNearSlotDropDownRight(), (*centre)[c.downRight]);
    EXPECT_EQ(centre->GetSideSlotHead(), c.head);
    EXPECT_NE(centre->GetNearSlotDropDown(), nullptr);
  }
}

TEST_F(CellTest, DropDirectionOutsideItsFourValuesHasNoNeighbours) {
  Build(Ring(""));
  Slot* centre = At(1, 1);
  centre->SetDropDirection(static_cast<DropDirection>(7));
  EXPECT_EQ(centre->GetNearSlotDropDown(), nullptr);
  EXPECT_EQ(centre->GetNearSlotDropDownRight(), nullptr);
  EXPECT_EQ(centre->GetSideSlotHead(), Side::Null);
}

TEST_F(CellTest, NeighboursOffTheGridAreNoCells) {
  // Column 0 full height and the bottom row full width: (1, -1) would be key 8,
  // that is cell (0, 8), and (0, 9) would be key 9, that is cell (1, 0).
  Build({"E", "E", "E", "E", "E", "E", "E", "E", "E E E E E E E E E"});
  EXPECT_EQ(board->GetSlot(1, -1), nullptr);
  EXPECT_EQ(board->GetSlot(0, 9), nullptr);
  EXPECT_EQ(board->GetSlot(-1, 0), nullptr);
  EXPECT_EQ(board->GetSlot(9, 0), nullptr);
  EXPECT_EQ((*At(0, 0))[Side::BottomRight], nullptr);
  EXPECT_EQ((*At(0, 0))[Side::Left], nullptr);
  EXPECT_EQ((*At(0, 8))[Side::Top], nullptr);
  EXPECT_EQ((*At(0, 8))[Side::TopRight], nullptr);
  EXPECT_EQ((*At(8, 0))[Side::Right], nullptr);
  EXPECT_EQ((*At(0, 0))[Side::Top], At(0, 1));
  EXPECT_EQ((*At(0, 0))[Side::Right], At(1, 0));
  EXPECT_EQ((*At(0, 0))[Side::TopRight], nullptr);  // no cell at (1, 1)
  // The cell table alone, without the sub-board model, does not alias either.
  board->boardData = nullptr;
  EXPECT_EQ(board->GetSlot(1, -1), nullptr);
  EXPECT_EQ(board->GetSlot(0, 9), nullptr);
  EXPECT_EQ(board->GetNearSlot(0, 8, Side::TopRight), nullptr);
  EXPECT_NE(board->GetSlot(0, 8), nullptr);
}

TEST_F(CellTest, HorizontalWallCutsTheDiagonalsIntoTheCellBelowOnly) {
  Build({"E E E", "E E:WH E", "E E E"});  // a wall between (1, 1) and (1, 2)
  EXPECT_TRUE(At(1, 1)->wallMask[static_cast<size_t>(Side::Top)]);
  EXPECT_EQ((*At(1, 1))[Side::Top], nullptr);
  EXPECT_EQ((*At(1, 2))[Side::Bottom], nullptr);
  EXPECT_EQ((*At(0, 2))[Side::BottomRight], nullptr);
  EXPECT_EQ((*At(2, 2))[Side::BottomLeft], nullptr);
  EXPECT_EQ((*At(1, 1))[Side::TopLeft], nullptr);
  EXPECT_EQ((*At(1, 1))[Side::TopRight], nullptr);
  // From the cell above the wall into the row below, the diagonals stay.
  EXPECT_EQ((*At(1, 2))[Side::BottomLeft], At(0, 1));
  EXPECT_EQ((*At(1, 2))[Side::BottomRight], At(2, 1));
  EXPECT_EQ((*At(1, 1))[Side::Left], At(0, 1));
}

TEST_F(CellTest, VerticalWallCutsTheDiagonalsIntoTheCellOnItsRightOnly) {
  Build({"E E E", "E:WV E E", "E E E"});  // a wall between (0, 1) and (1, 1)
  EXPECT_EQ((*At(0, 1))[Side::Right], nullptr);
  EXPECT_EQ((*At(1, 1))[Side::Left], nullptr);
  EXPECT_EQ((*At(0, 2))[Side::BottomRight], nullptr);
  EXPECT_EQ((*At(0, 0))[Side::TopRight], nullptr);
  EXPECT_EQ((*At(1, 2))[Side::BottomLeft], At(0, 1));
  EXPECT_EQ((*At(1, 0))[Side::TopLeft], At(0, 1));
}

TEST_F(CellTest, DropWallPieceWallsTheTwoStraightSidesAndLeavesTheDiagonals) {
  struct Case {
    bool h;
    int ox, oy;          // the other cell of the edge
    Side own, other;     // the walled sides of (1, 1) and of the other cell
    Side diagonalFrom;   // a diagonal link a wall would cut, from (diagonal cell) into (1, 1)
    int dx, dy;
  };
  const Case cases[] = {
      {true, 1, 2, Side::Top, Side::Bottom, Side::BottomRight, 0, 2},
      {false, 2, 1, Side::Right, Side::Left, Side::BottomRight, 1, 2},
  };
  for (const Case& c : cases) {
    Build({"E E E", "E E E", "E E E"});
    auto* piece = engine::GameObject::Create("DropWall")->AddComponent<DropWall>();
    piece->x = 1;
    piece->y = 1;
    piece->h = c.h;
    piece->Initialize();
    Slot* own = At(1, 1);
    Slot* other = At(c.ox, c.oy);
    EXPECT_TRUE(own->wallMask[static_cast<size_t>(c.own)]) << c.h;
    EXPECT_TRUE(other->wallMask[static_cast<size_t>(c.other)]) << c.h;
    EXPECT_EQ((*own)[c.own], nullptr) << c.h;
    EXPECT_EQ((*other)[c.other], nullptr) << c.h;
    EXPECT_FALSE(own->dropWallMask[static_cast<size_t>(c.own)]) << c.h;
    // A wall piece would cut this diagonal too.
    EXPECT_NE((*At(c.dx, c.dy))[c.diagonalFrom], nullptr) << c.h;
  }
}

TEST_F(CellTest, WallAtTheEdgeOfTheBoardRemovesItselfAndCutsNothing) {
  Build({"E E", "E E"});
  engine::GameObject* item = ContentAssistant::main->GetItem("Wall");
  engine::WeakRef<engine::GameObject> piece(item);
  Wall* wall = item->GetComponent<Wall>();
  wall->x = 1;
  wall->y = 1;
  wall->h = true;  // above (1, 1) there is no cell
  wall->Initialize();
  Engine::Step();
  EXPECT_EQ(piece.Get(), nullptr);
  EXPECT_FALSE(At(1, 1)->wallMask[static_cast<size_t>(Side::Top)]);
  EXPECT_EQ((*At(1, 1))[Side::Left], At(0, 1));
}

TEST_F(CellTest, DropHeadIsTheNeighbourFallingIntoTheCell) {
  // (1, 0) falls left into (0, 0); (0, 1) falls down into it too and wins, as Top comes first.
  Build({"E E", "E E:DL"});
  EXPECT_EQ(At(0, 0)->GetNearSlotDropHead(), At(0, 1));
  At(0, 1)->SetDropDirection(DropDirection::Right);
  EXPECT_EQ(At(0, 0)->GetNearSlotDropHead(), At(1, 0));
  At(1, 0)->SetDropDirection(DropDirection::Up);
  EXPECT_EQ(At(0, 0)->GetNearSlotDropHead(), nullptr);
}

TEST_F(CellTest, ChipShadowFollowsTheChainOfDropHeads) {
  Build({"N1", "E", "E"});
  EXPECT_TRUE(At(0, 0)->GetChipShadow());  // the chip two cells up is on its way
  At(0, 1)->isPausingGravity = true;
  EXPECT_FALSE(At(0, 0)->GetChipShadow());
  At(0, 1)->isPausingGravity = false;
  At(0, 1)->gravity = false;
  EXPECT_FALSE(At(0, 0)->GetChipShadow());
  At(0, 1)->gravity = true;
  EXPECT_FALSE(At(0, 2)->GetChipShadow());  // nothing above the top cell
}

TEST_F(CellTest, ChipShadowOnAnEmptyLoopOfDropDirectionsIsTrue) {
  // (0, 0) -> right -> (1, 0) -> up -> (1, 1) -> left -> (0, 1) -> down -> (0, 0)
  Build({"E E:DL", "E:DR E:DU"});
  for (auto [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {1, 1}, {0, 1}}) {
    SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
    EXPECT_EQ(At(x, y)->GetChip(), nullptr);
    EXPECT_TRUE(At(x, y)->GetChipShadow());
  }
}

TEST_F(CellTest, LinkingAChipToAnotherCellEmptiesTheFirst) {
  Build({"E E", "N2 E"});
  Settle();
  Chip* chip = ChipAt(0, 0);
  ASSERT_NE(chip, nullptr);
  EXPECT_EQ(board->boardData->chips.At(0, 0), 1);
  At(1, 1)->slotForChip->SetChip(chip);
  EXPECT_EQ(ChipAt(0, 0), nullptr);
  EXPECT_EQ(board->boardData->chips.At(0, 0), -1);
  EXPECT_EQ(ChipAt(1, 1), chip);
  EXPECT_EQ(chip->ParentSlot(), At(1, 1)->slotForChip);
  EXPECT_EQ(board->boardData->chips.At(1, 1), 1);
  At(1, 1)->slotForChip->SetChip(chip);
  EXPECT_EQ(ChipAt(1, 1), chip);
  EXPECT_EQ(chip->ParentSlot(), At(1, 1)->slotForChip);
  chip->chipType = ChipType::BringDown;
  At(1, 0)->SetChip(chip);
  EXPECT_EQ(board->boardData->chips.At(1, 0), 2);
  At(1, 0)->SetChip(nullptr);
  EXPECT_EQ(board->boardData->chips.At(1, 0), -1);
  EXPECT_EQ(ChipAt(1, 0), nullptr);
}

// The cell keeps a copy of its chip link for the fall step; every way a link
// changes must reach it, or the chip above would stand on a gone chip.
TEST_F(CellTest, TheCellsCopyOfItsChipFollowsEveryLinkChange) {
  const auto copiesAgree = [this] {
    for (int x = 0; x < 2; ++x)
      for (int y = 0; y < 3; ++y)
        if (const Slot* cell = At(x, y); cell != nullptr && cell->ChipHere() != cell->GetChip()) return false;
    return true;
  };
  struct Case {
    const char* name;
    void (*unlink)(Chip* bottom, Slot* elsewhere);
  };
  const Case cases[] = {
      {"linked to another cell", [](Chip* c, Slot* elsewhere) { elsewhere->SetChip(c); }},
      {"cell emptied", [](Chip* c, Slot*) { c->ParentCell()->SetChip(nullptr); }},
      {"taken off its cell", [](Chip* c, Slot*) { c->ParentRemove(); }},
      {"destroyed", [](Chip* c, Slot*) {
         engine::GameObject::Destroy(c->gameObject());
         Engine::Step();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build({"N1 0", "N2 0", "N3 E"});
    Settle();
    Chip* bottom = ChipAt(0, 0);
    Chip* above = ChipAt(0, 1);
    ASSERT_NE(bottom, nullptr);
    ASSERT_TRUE(copiesAgree());
    c.unlink(bottom, At(1, 0));
    EXPECT_TRUE(copiesAgree());
    Settle();
    EXPECT_TRUE(copiesAgree());
    EXPECT_EQ(ChipAt(0, 0), above);
  }
}

// The fall step keeps each cell's three cells below; they must follow a wall,
// a new drop direction and a cell that goes (a kept gone cell would be read
// by the cell above on the next frame).
TEST_F(CellTest, TheCellsBelowKeptForTheFallFollowWallsDirectionsAndGoneCells) {
  Build({"N1 N2 N3", "N4 N5 N6", "E E E"});
  Settle();
  const auto agree = [this] {
    for (int x = 0; x < 3; ++x)
      for (int y = 0; y < 3; ++y)
        if (const Slot* cell = At(x, y);
            cell != nullptr && (cell->FallDown() != cell->GetNearSlotDropDown() ||
                                cell->FallDownLeft() != cell->GetNearSlotDropDownLeft() ||
                                cell->FallDownRight() != cell->GetNearSlotDropDownRight()))
          return false;
    return true;
  };
  EXPECT_TRUE(agree());
  At(0, 1)->SetWall(Side::Bottom);
  EXPECT_TRUE(agree());
  At(2, 2)->SetDropDirection(DropDirection::Left);
  EXPECT_TRUE(agree());
  At(2, 2)->SetDropDirection(DropDirection::Down);
  ASSERT_NE(ChipAt(1, 1), nullptr);
  engine::GameObject::Destroy(At(1, 0)->gameObject());
  Engine::Step();
  ASSERT_EQ(At(1, 0), nullptr);
  EXPECT_EQ(At(1, 1)->FallDown(), nullptr);
  EXPECT_TRUE(agree());
  // The chip above the gone cell stands where it is.
  Settle();
  EXPECT_NE(ChipAt(1, 1), nullptr);
}

TEST_F(CellTest, TimedPauseEndsByItselfUnlessAPauseWithoutEndFollows) {
  Build({"E"});
  Slot* cell = At(0, 0);
  cell->PauseGravity(0);
  cell->PauseGravity(0.24f);
  Engine::StepFrames(11);
  EXPECT_TRUE(cell->isPausingGravity);
  Engine::Step();
  EXPECT_FALSE(cell->isPausingGravity);  // 12 frames: 0.24 s

  cell->PauseGravity(0.24f);
  cell->PauseGravity(0);
  Engine::StepFrames(50);
  EXPECT_TRUE(cell->isPausingGravity);
  EXPECT_TRUE(cell->isInfinityPauseGravity);
  cell->ResumeGravity();
  EXPECT_FALSE(cell->isPausingGravity);
  EXPECT_FALSE(cell->isInfinityPauseGravity);
}

TEST_F(CellTest, NothingFallsIntoAPausedCellAndFallsAgainOnResume) {
  Build({"N3", "E", "E"});
  At(0, 1)->PauseGravity(0);
  Engine::StepFrames(40);
  EXPECT_NE(ChipAt(0, 2), nullptr);
  EXPECT_EQ(ChipAt(0, 1), nullptr);
  EXPECT_EQ(game->gravity, 0);
  EXPECT_FALSE(At(0, 0)->GetChipShadow());
  At(0, 1)->ResumeGravity();
  Settle();
  EXPECT_EQ(ChipAt(0, 2), nullptr);
  ASSERT_NE(ChipAt(0, 0), nullptr);
  EXPECT_EQ(ChipAt(0, 0)->gameObject()->Position(), At(0, 0)->gameObject()->Position());
}

TEST_F(CellTest, JellyPaintsOnlyOnJellyLevelsOffRails) {
  Build({"E E"});
  At(0, 0)->GenerateJellyLayer();
  At(0, 0)->PaintJelly(true);
  EXPECT_FALSE(At(0, 0)->IsPaintedJelly);

  TearDown();
  SetUp();
  Build({"E E"}, GoalTarget::Jelly);
  SetGoal(CollectBlockType::Jelly, 5);
  At(1, 0)->isRailRoad = true;
  At(1, 0)->PaintJelly(true);
  EXPECT_FALSE(At(1, 0)->IsPaintedJelly);
  EXPECT_EQ(Goal(CollectBlockType::Jelly), 5);

  Slot* cell = At(0, 0);
  cell->GenerateJellyLayer();
  cell->PaintJelly(true);
  EXPECT_TRUE(cell->IsPaintedJelly);
  EXPECT_EQ(Goal(CollectBlockType::Jelly), 4);
  // Painted jelly is not claimed first: its pre-counter keeps the start value.
  EXPECT_EQ(game->countOfEachTargetCountPreValue[static_cast<size_t>(CollectBlockType::Jelly)], 5);
  Engine::StepFrames(69);
  EXPECT_FALSE(cell->JellyLayer->Enabled());
  Engine::Step();
  EXPECT_TRUE(cell->JellyLayer->Enabled());  // 70 frames: 1.4 s
  cell->PaintJelly(true);
  EXPECT_EQ(Goal(CollectBlockType::Jelly), 4);
}

TEST_F(CellTest, FirstJellyLandsAndLetsInputGoEvenWithoutItsFlight) {
  Build({"E"}, GoalTarget::Jelly);
  Slot::isFirstJellyComplete = false;
  At(0, 0)->GenerateJellyLayer();
  At(0, 0)->PaintJellyFirst();
  Engine::StepFrames(50);
  EXPECT_FALSE(Slot::isFirstJellyComplete);
  EXPECT_GT(Engine::StepUntil([] { return Slot::isFirstJellyComplete; }, 200), 0);
  EXPECT_TRUE(At(0, 0)->JellyLayer->Enabled());

  // A board that goes before its first jelly lands never leaves input waiting.
  Slot::isFirstJellyComplete = false;
  At(0, 0)->IsPaintedJelly = false;
  At(0, 0)->PaintJellyFirst();
  Engine::StepFrames(10);
  engine::GameObject::Destroy(board->slotGroup.Get());
  Engine::Step();
  EXPECT_TRUE(Slot::isFirstJellyComplete);
}

TEST_F(CellTest, MilkFillsStraightBeforeDiagonal) {
  Build({"E E E", "E E E", "E E E"}, GoalTarget::Pennivale);
  Slot* cell = At(1, 1);
  ASSERT_NE(cell->MilkLayer.Get(), nullptr);
  At(2, 1)->IsFilledMellith = true;  // right
  At(0, 2)->IsFilledMellith = true;  // top left
  At(0, 1)->isFillMellith = true;
  cell->FillMilk();
  EXPECT_EQ(cell->fillingSide, std::vector<Side>{Side::Right});
  // The fill effects have no pooled objects, so they hold nothing up.
  EXPECT_EQ(game->fillingMilkEffectCount, 0);
  EXPECT_FALSE(cell->isFillMellith);
  Engine::Step();
  EXPECT_TRUE(cell->isFillMellith);
  EXPECT_EQ(cell->fillMilkFrameCount, 0);
  Engine::StepFrames(6);
  EXPECT_EQ(cell->fillMilkFrameCount, 1);
  EXPECT_FALSE(cell->IsFilledMellith);
  Engine::StepFrames(6);
  EXPECT_TRUE(cell->IsFilledMellith);  // 12 frames: 0.24 s
  EXPECT_TRUE(cell->MilkLayer->Enabled());
  EXPECT_EQ(cell->MilkLayer->Sprite(), game->SpriteFilledMilk);
}

TEST_F(CellTest, MilkFillsDiagonallyOnlyWhenAFlankHasStarted) {
  Build({"E E E", "E E E", "E E E"}, GoalTarget::Pennivale);
  Slot* cell = At(1, 1);
  At(2, 2)->IsFilledMellith = true;  // top right, the only complete neighbour
  cell->FillMilk();
  EXPECT_TRUE(cell->fillingSide.empty());

  Slot* other = At(1, 0);
  At(2, 1)->IsFilledMellith = true;  // top right of (1, 0) ...
  At(1, 1)->isFillMellith = true;    // ... flanked by its top, which has started
  other->FillMilk();
  EXPECT_EQ(other->fillingSide, std::vector<Side>{Side::TopRight});
}

}  // namespace
