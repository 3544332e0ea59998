// What the build lays over the cells of a level row: yarn runs, tunnel walls,
// walls, drop walls, rail loops, road gates, jelly and milk layers, rescue
// figures, and the obstacle lists the between-turn mechanics walk.
#include <algorithm>
#include <cmath>

#include "board/pieces/Yarn.h"
#include "engine/SpriteRenderer.h"
#include "engine/Templates.h"
#include "foundation/Utils.h"
#include "support/BoardFixture.h"

using Rows = std::vector<std::string>;

namespace {

// Stands in for the active obstacles in these tests: a block that only stands.
class StandingBlock : public BlockInterface {
 public:
  // Filled by the setUpPastryBag hook in the obstacle list test, so that the numbers written in
  // the cell code can be read back.
  int makeTurnCount = 0;
  int makeChocolateCount = 0;
  bool EnableBoosterHammer() const override { return true; }
  bool EnableBoosterCandyCrane() const override { return true; }
  bool EnableBoosterCandyPack() const override { return true; }
  bool CanBeCrushedByNearSlot() const override { return false; }
  void Initialize() override { HoldCell(); }
  // Hits change nothing, so a standing block stays in its cell and in its list for the whole test.
  void BlockCrush(int, int) override {}
};

// Compares axis by axis with a tolerance of 0.001, since positions that went through parent
// offsets and turns need not match to the last bit.
bool Near(engine::Vec3 a, engine::Vec3 b) {
  return std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f && std::abs(a.z - b.z) < 1e-3f;
}

}  // namespace

class FixtureTest : public BoardTest {
 protected:
  // Reads the mask of this one cell. Whether the neighbour link is cut as well is a separate
  // question, asked through the slot's index operator.
  bool Walled(int x, int y, Side side) const { return At(x, y)->wallMask[static_cast<size_t>(side)]; }
  bool DropWalled(int x, int y, Side side) const { return At(x, y)->dropWallMask[static_cast<size_t>(side)]; }
  // Gives null both for a cell without a block and for one whose block is not yarn; the position
  // itself must hold a cell, because At is dereferenced unchecked.
  Yarn* YarnAt(int x, int y) const { return dynamic_cast<Yarn*>(At(x, y)->GetBlock()); }
  // A reference to the live model, so the tests see what the build wrote back into it, such as
  // cleared flags and spread footprints.
  MapBoardData& Model() const { return MapData::main->CurrentMapBoardData(); }
};

TEST_F(FixtureTest, TunnelCellsAreWalledOnTheirDiagonalsAndTwoClosedSides) {
  struct Case {
    int code;
    std::vector<Side> closed;
  };
  // Codes 1 and 2 are straight passages, 3 to 6 are bends and 7 is a crossing. Code 3, for
  // example, closes top and right, which leaves left and bottom open.
  const Case cases[] = {{1, {Side::Top, Side::Bottom}}, {2, {Side::Left, Side::Right}},
                        {3, {Side::Top, Side::Right}},  {4, {Side::Top, Side::Left}},
                        {5, {Side::Left, Side::Bottom}}, {6, {Side::Right, Side::Bottom}},
                        {7, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const std::string tunnel = "N1:TN" + std::to_string(c.code);
    // The tunnel stands in the middle of a full 3x3 board. It has a neighbour on every side, so a
    // null link can only come from a closed side and not from the edge.
    Build({"N2 N3 N4", "N5 " + tunnel + " N6", "N2 N3 N4"});
    for (Side side : {Side::TopRight, Side::TopLeft, Side::BottomRight, Side::BottomLeft})
      EXPECT_TRUE(Walled(1, 1, side));
    for (Side side : Utils::straightSides) {
      const bool closed = std::find(c.closed.begin(), c.closed.end(), side) != c.closed.end();
      EXPECT_EQ(Walled(1, 1, side), closed) << static_cast<int>(side);
      // A closed side cuts the link both ways.
      EXPECT_EQ((*At(1, 1))[side] == nullptr, closed) << static_cast<int>(side);
    }
  }
}

TEST_F(FixtureTest, WallsStandOnTheirEdgesAndNeverPastTheBoard) {
  // Nine columns, two rows: a vertical wall at (0, 0), one in the last
  // column (never read) and a horizontal wall at (4, 0).
  Build({"R R R R R R R R R", "R:WV R R R R:WH R R R R:WV"});
  // Three flags give two walls: the one at (8, 0) has no cell to its right and makes none.
  ASSERT_EQ(board->listWall.size(), 2u);
  engine::GameObject* v = board->listWall[0].Get();
  engine::GameObject* h = board->listWall[1].Get();
  ASSERT_NE(v, nullptr);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(v->Name(), "WallV_0x0");
  EXPECT_EQ(v->Parent(), At(0, 0)->gameObject());
  // Cells are 68 apart, so 34 puts the wall half a pitch from the centre of its cell, on the
  // shared edge.
  EXPECT_TRUE(Near(v->LocalPosition(), {34, 0, 0}));
  EXPECT_FALSE(v->GetComponent<Wall>()->h);
  EXPECT_EQ(h->Name(), "WallH_4x0");
  EXPECT_TRUE(Near(h->LocalPosition(), {0, 34, 0}));
  EXPECT_FLOAT_EQ(h->LocalEulerAngles().z, -90);
  EXPECT_TRUE(h->GetComponent<Wall>()->h);
  EXPECT_EQ((*At(0, 0))[Side::Right], nullptr);
  EXPECT_EQ((*At(1, 0))[Side::Left], nullptr);
  EXPECT_EQ((*At(4, 0))[Side::Top], nullptr);
  EXPECT_NE((*At(8, 0))[Side::Top], nullptr);

  // A top-row flag makes no wall either.
  BuildLevel({BoardRow({"R R"})}, GoalTarget::Score, [](MapData& level) {
    // The cell at (0, 8) is switched on as well, so the flag is dropped because it lies on the top
    // row and not because its cell is missing.
    level.CurrentMapBoardData().wallsH.At(0, 8) = true;
    level.CurrentMapBoardData().slots.At(0, 8) = true;
  });
  EXPECT_TRUE(board->listWall.empty());
}

TEST_F(FixtureTest, DropWallsMarkBothCellsAndFlagsBesideAHoleOrTheEdgeAreCleared) {
  // Rows are written top first, so the hole in the first string is (1, 1), right above the flag
  // set at (1, 0).
  BuildLevel({BoardRow({"R 0 R", "R R R"})}, GoalTarget::Score, [](MapData& level) {
    MapBoardData& b = level.CurrentMapBoardData();
    b.dropWallsH.At(0, 0) = true;  // between (0, 0) and (0, 1)
    b.dropWallsV.At(1, 0) = true;  // between (1, 0) and (2, 0)
    b.dropWallsH.At(1, 0) = true;  // (1, 1) is a hole
    b.dropWallsV.At(8, 0) = true;  // the right edge of the grid
    b.dropWallsH.At(0, 8) = true;  // the top edge of the grid
    // Both edge positions get a cell, which leaves the missing neighbour beyond the grid as the
    // reason for clearing their flags.
    b.slots.At(8, 0) = b.slots.At(0, 8) = true;
  });
  EXPECT_TRUE(DropWalled(0, 0, Side::Top));
  EXPECT_TRUE(DropWalled(0, 1, Side::Bottom));
  EXPECT_TRUE(DropWalled(1, 0, Side::Right));
  EXPECT_TRUE(DropWalled(2, 0, Side::Left));
  EXPECT_FALSE(DropWalled(1, 0, Side::Top));
  // The build clears these flags in the model itself and does not merely skip them when it sets
  // the masks, so later readers of the model see no drop wall here either.
  EXPECT_FALSE(Model().dropWallsH.At(1, 0));
  EXPECT_FALSE(Model().dropWallsV.At(8, 0));
  EXPECT_FALSE(Model().dropWallsH.At(0, 8));
  EXPECT_TRUE(Model().dropWallsH.At(0, 0));
  // A drop wall is no wall: the cells stay neighbours.
  EXPECT_EQ((*At(0, 0))[Side::Top], At(0, 1));
}

TEST_F(FixtureTest, YarnRunBetweenTwoButtonsIsLaidFromBothEndsAndLinked) {
  // The number after YARN is the button level, 1 on the left end and 2 on the right. The two cells
  // between carry none and read as level 0, and the plain chip at (4, 0) lies outside the run.
  Build({"R:YARN.1 R:YARN R:YARN R:YARN.2 N1"});
  Yarn* a = YarnAt(0, 0);
  Yarn* m1 = YarnAt(1, 0);
  Yarn* m2 = YarnAt(2, 0);
  Yarn* b = YarnAt(3, 0);
  ASSERT_TRUE(a && m1 && m2 && b);
  EXPECT_EQ(YarnAt(4, 0), nullptr);
  EXPECT_EQ(a->clothButtonLevel, 1);
  EXPECT_EQ(m1->clothButtonLevel, 0);
  EXPECT_EQ(b->clothButtonLevel, 2);
  EXPECT_EQ(a->gameObject()->Name(), "Yarn_0x0");
  EXPECT_EQ(a->dicClothButton.size(), 1u);
  EXPECT_TRUE(m1->dicClothButton.empty());
  // Strands: each button toward the run, each middle cell toward both ends.
  auto strands = [](const Yarn* y) {
    std::vector<Side> out;
    for (const auto& [side, img] : y->dicYarnImg) out.push_back(side);
    return out;
  };
  EXPECT_EQ(strands(a), std::vector<Side>{Side::Right});
  EXPECT_EQ(strands(m1), (std::vector<Side>{Side::Right, Side::Left}));
  EXPECT_EQ(strands(m2), (std::vector<Side>{Side::Right, Side::Left}));
  EXPECT_EQ(strands(b), std::vector<Side>{Side::Left});
  // Links along the run, both ways, ending at the far button.
  EXPECT_EQ(a->LinkedYarn(Side::Right), m1);
  EXPECT_EQ(m1->LinkedYarn(Side::Right), m2);
  EXPECT_EQ(m2->LinkedYarn(Side::Right), b);
  EXPECT_EQ(b->LinkedYarn(Side::Left), m2);
  EXPECT_EQ(m2->LinkedYarn(Side::Left), m1);
  EXPECT_EQ(m1->LinkedYarn(Side::Left), a);
  EXPECT_EQ(b->LinkedYarn(Side::Right), nullptr);
  // Yarn holds no chip; only a button takes hits.
  EXPECT_EQ(ChipAt(1, 0), nullptr);
  EXPECT_NE(ChipAt(4, 0), nullptr);
  EXPECT_FALSE(m1->CanBeCrushedByNearSlot());
  EXPECT_TRUE(b->EnableBoosterHammer());
  // One hit takes the right button from level 2 to 1 and already empties its button map, although
  // the level has not reached 0.
  b->BlockCrush(-1, -1);
  EXPECT_EQ(b->clothButtonLevel, 1);
  EXPECT_TRUE(b->dicClothButton.empty());
}

TEST_F(FixtureTest, YarnWithoutAButtonAtTheFarEndLaysNothing) {
  // The run starts at a button but meets a plain cell at (3, 0) before a second one. Nothing is
  // laid, not even the button at (0, 0), so the loop checks the whole row.
  Build({"R:YARN.1 R:YARN R:YARN R"});
  for (int x = 0; x < 4; ++x) EXPECT_EQ(YarnAt(x, 0), nullptr) << x;
}

TEST_F(FixtureTest, RailLoopsLinkTheirCellsAndEachJumpGetsAPortalPairOfTheNextColour) {
  // Two loops of three cells, each jumping two columns from its first cell:
  // (0, y) -> (2, y) -> (1, y) -> (0, y).
  Build({"R:RAIL2103 R:RAIL0100 R:RAIL1101", "R:RAIL2003 R:RAIL0000 R:RAIL1001"});
  // The starts are listed from the bottom row up. One entry per loop is enough, since the rest of
  // a loop is reached by following railNextSlot.
  ASSERT_EQ(board->listRailStartSlot.size(), 2u);
  EXPECT_EQ(board->listRailStartSlot[0].Get(), At(0, 0));
  EXPECT_EQ(board->listRailStartSlot[1].Get(), At(0, 1));
  for (int y = 0; y < 2; ++y) {
    EXPECT_EQ(At(0, y)->railNextSlot.Get(), At(2, y));
    EXPECT_EQ(At(2, y)->railNextSlot.Get(), At(1, y));
    EXPECT_EQ(At(1, y)->railNextSlot.Get(), At(0, y));
    for (int x = 0; x < 3; ++x) EXPECT_TRUE(At(x, y)->isRailRoad);
  }
  // Finds the portal among the children of a cell by the start of its name, because the end of the
  // name differs with the colour; null means that the cell has none.
  auto portal = [this](int x, int y) -> engine::GameObject* {
    engine::GameObject* cell = At(x, y)->gameObject();
    for (size_t i = 0; i < cell->ChildCount(); ++i)
      if (cell->Child(i)->Name().starts_with("EffPotal")) return cell->Child(i);
    return nullptr;
  };
  const std::string letters = "ROYGBP";
  engine::GameObject* first = portal(0, 0);
  engine::GameObject* second = portal(0, 1);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  ASSERT_NE(portal(2, 0), nullptr);
  // The middle cell is entered from (2, 0) and left to (0, 0). Both are steps to a neighbour, so
  // it needs no portal.
  EXPECT_EQ(portal(1, 0), nullptr);
  EXPECT_EQ(portal(2, 0)->Name(), first->Name());
  const size_t a = letters.find(first->Name().back()), b = letters.find(second->Name().back());
  // The first colour is not assumed, only that the second loop takes the next letter. The
  // remainder covers the wrap: P is index 5, and (5 + 1) % 6 gives 0, which is R.
  EXPECT_EQ(b, (a + 1) % 6);
  // Turned by the picture of its own cell: 3 left is 180, 1 reached is 90.
  EXPECT_FLOAT_EQ(first->LocalEulerAngles().z, 180);
  EXPECT_FLOAT_EQ(portal(2, 0)->LocalEulerAngles().z, 90);
}

TEST_F(FixtureTest, AnOpenRailChainEndsQuietlyKeepingItsLinks) {
  // The chain runs from (0, 0) over (1, 0) to (2, 0), a cell without a rail. That end is accepted,
  // unlike a rail that points at a hole or runs into a loop missing its start.
  Build({"R:RAIL1000 R:RAIL2000 R"});
  ASSERT_EQ(board->listRailStartSlot.size(), 1u);
  EXPECT_EQ(At(0, 0)->railNextSlot.Get(), At(1, 0));
  EXPECT_EQ(At(1, 0)->railNextSlot.Get(), At(2, 0));
  // Being the target of a rail does not make a cell part of the rail road; it needs a rail of its
  // own.
  EXPECT_FALSE(At(2, 0)->isRailRoad);
}

TEST_F(FixtureTest, RemovingTheBoardForgetsTheRailStartsWithOrWithoutABoardGroup) {
  for (const bool heldAside : {false, true}) {
    Build({"R:RAIL1000 R:RAIL2000 R"});
    ASSERT_EQ(board->listRailStartSlot.size(), 1u);
    // A sub-board change holds the old group aside before the next build.
    if (heldAside) board->slotGroup = nullptr;
    // The list has to be emptied even when slotGroup is null. If that depended on the group, the
    // starts of the old board would still be listed after a sub-board change.
    board->RemoveBoard();
    EXPECT_TRUE(board->listRailStartSlot.empty()) << heldAside;
  }
}

TEST_F(FixtureTest, RoadGatesStandOffTheirEdgeAndTheLastSubBoardHasNoExit) {
  const Rows rows(5, "R R R R R R R R R");
  PacketGameMapData road = BoardRow(rows);
  // Each pair is x then y, with the entry before the colon and the exit after it: (0, 4) and (8,
  // 4). With five rows, y 4 is the top row, so both gates stand at corner cells.
  road.road = "04:84";
  BuildLevel({road, road}, GoalTarget::Pennivale);
  engine::GameObject* enter = board->objPennivaleGateEnter.Get();
  engine::GameObject* exit = board->objPennivaleGateExit.Get();
  ASSERT_NE(enter, nullptr);
  ASSERT_NE(exit, nullptr);
  // The gate stands one full pitch of 68 outside its cell, on the side it faces.
  EXPECT_TRUE(Near(enter->Position(), At(0, 4)->gameObject()->Position() + engine::Vec3{-68, 0, 0}));
  EXPECT_FLOAT_EQ(enter->LocalEulerAngles().z, 90);
  EXPECT_TRUE(Near(exit->Position(), At(8, 4)->gameObject()->Position() + engine::Vec3{68, 0, 0}));
  EXPECT_FLOAT_EQ(exit->LocalEulerAngles().z, -90);
  engine::GameObject* arrow = board->objPennivaleGateExitArrow.Get();
  ASSERT_NE(arrow, nullptr);
  EXPECT_EQ(arrow->Parent(), exit);
  EXPECT_FLOAT_EQ(arrow->LocalEulerAngles().z, 180);
  EXPECT_NE(enter->FindChild("Eff_PVmode_fillmilk"), nullptr);
  // The corner cell (0, 4) is open to the left and to the top, and the side edge wins.
  EXPECT_EQ(board->GetGateDirection(0, 4), Side::Left);

  BuildLevel({road}, GoalTarget::Pennivale);
  EXPECT_NE(board->objPennivaleGateEnter.Get(), nullptr);
  EXPECT_EQ(board->objPennivaleGateExit.Get(), nullptr);
  // With a single sub-board the first is also the last. The build wipes the exit from the model as
  // well, writing -1 for both coordinates, so the position from the road code is no longer there
  // to read.
  EXPECT_EQ(Model().gateExitX, -1);
  EXPECT_EQ(Model().gateExitY, -1);
}

TEST_F(FixtureTest, JellyAndMilkLayersFollowTheGoal) {
  Build({"R:J R", "R R:J"}, GoalTarget::Jelly);
  EXPECT_FALSE(Slot::isFirstJellyComplete);
  for (int x = 0; x < 2; ++x)
    for (int y = 0; y < 2; ++y) EXPECT_NE(At(x, y)->JellyLayer.Get(), nullptr);
  // Building gives every cell a jelly layer but paints none that this test relies on; the marked
  // cells (0, 1) and (1, 0) are checked as painted after this call.
  board->GenerateJellyFirst();
  EXPECT_TRUE(At(0, 1)->IsPaintedJelly);
  EXPECT_TRUE(At(1, 0)->IsPaintedJelly);
  EXPECT_FALSE(At(0, 0)->IsPaintedJelly);

  Build({"R", "R:MK", "R", "R:MK"}, GoalTarget::CollectCracker);
  EXPECT_EQ(game->curOreoMilkHeight, 2);
  ASSERT_NE(At(0, 2)->MilkLayer.Get(), nullptr);
  EXPECT_TRUE(At(0, 2)->MilkLayer->Enabled());
  EXPECT_TRUE(At(0, 0)->MilkLayer->Enabled());
  // A cell without milk still has its layer, merely switched off, which is why it can be
  // dereferenced here.
  EXPECT_FALSE(At(0, 1)->MilkLayer->Enabled());
}

TEST_F(FixtureTest, BringDownEntryAndExitSignsSitOnTheEdgeTheyFace) {
  Build({"R:BDS R:BDS:DR", "R:BDE R:BDE:DU"}, GoalTarget::BringDown);
  struct Case {
    int x, y;
    const char* name;
    engine::Vec3 at;
    float turn;
  };
  // An entry sign sits on the edge things come in by and an exit sign on the edge they leave by.
  // DR therefore moves the entry sign to the left edge, and DU moves the exit sign to the top and
  // turns it over.
  const Case cases[] = {{0, 1, "BringDownStartInfo", {0, 48, 0}, 0},
                        {1, 1, "BringDownStartInfo", {-48, 0, 0}, 90},
                        {0, 0, "BringDownEndInfo", {0, -48, 0}, 0},
                        {1, 0, "BringDownEndInfo", {0, 48, 0}, 180}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    engine::GameObject* sign = At(c.x, c.y)->gameObject()->FindChild(c.name);
    ASSERT_NE(sign, nullptr);
    EXPECT_TRUE(Near(sign->LocalPosition(), c.at));
    EXPECT_FLOAT_EQ(sign->LocalEulerAngles().z, c.turn);
    EXPECT_TRUE(At(c.x, c.y)->bringDownEndSlot == (c.y == 0));
  }
  EXPECT_TRUE(board->listCowBell.empty());

  // A cracker level rings a cow bell at its exits and shows no exit sign.
  Build({"R:BDS", "R:BDE"}, GoalTarget::CollectCracker);
  ASSERT_EQ(board->listCowBell.size(), 1u);
  EXPECT_EQ(board->listCowBell[0]->Parent(), At(0, 0)->gameObject());
  EXPECT_EQ(At(0, 0)->gameObject()->FindChild("BringDownEndInfo"), nullptr);
  EXPECT_NE(At(0, 1)->gameObject()->FindChild("BringDownStartInfo"), nullptr);
}

TEST_F(FixtureTest, RescueFiguresCoverTheirFootprintAndStandAtItsCentre) {
  // A 2x4 figure anchored at (3, 6) and a 4x2 one at (0, 1).
  Rows rows(7, "R R R R R");
  // The first string is row 6 and the sixth is row 1. The anchor is the top left cell of a
  // footprint, so RB24 at (3, 6) covers x 3 to 4 and y 3 to 6, and RB42 at (0, 1) covers x 0 to 3
  // and y 0 to 1.
  rows[0] = "R R R R:RB24 R";
  rows[5] = "R:RB42 R R R R";
  PacketGameMapData row = BoardRow(rows);
  // The first build writes the size into every covered cell of the model. The second must still
  // tell anchors from covered cells, or it would place more than two figures.
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);  // a second build of the same model finds the same two anchors
    if (pass == 0)
      BuildLevel({row}, GoalTarget::RescueGingerMan,
                 [](MapData& level) { level.collectBlocks[0] = MapDataCollectBlock("RB", 2); });
    else
      board->StartBoard();
    ASSERT_EQ(board->ObjRescueGingerMan.size(), 2u);
    engine::GameObject* tall = board->ObjRescueGingerMan.at("3x6").Get();
    engine::GameObject* wide = board->ObjRescueGingerMan.at("0x1").Get();
    ASSERT_NE(tall, nullptr);
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(tall->Name(), "3x6");
    EXPECT_EQ(tall->Parent(), board->rescueGingerManGroup.Get());
    // The centre of a 2x4 footprint lies half a pitch right of the anchor and one and a half
    // pitches below it: 34 and 102 at a pitch of 68.
    EXPECT_TRUE(Near(tall->Position(), board->GetSlotPosition(3, 6) + engine::Vec3{34, -102, 0}));
    EXPECT_FLOAT_EQ(tall->LocalEulerAngles().z, 0);
    EXPECT_FLOAT_EQ(wide->LocalEulerAngles().z, 90);
    for (int x = 0; x < 9; ++x)
      for (int y = 0; y < 9; ++y) {
        const bool covered = x >= 3 && x <= 4 && y >= 3 && y <= 6;
        const bool wideCovered = x <= 3 && y <= 1;
        const RescueGingerManSize expected = covered       ? RescueGingerManSize::Size2x4
                                             : wideCovered ? RescueGingerManSize::Size4x2
                                                           : RescueGingerManSize::Null;
        ASSERT_EQ(Model().rescueGinerManSize.At(x, y), expected) << x << "," << y;
      }
    // Covered cells keep their offset from the anchor, counted right and down: (4, 3) is 1 right
    // of and 3 below (3, 6).
    EXPECT_EQ(Model().rescueGingerManSubPosX.At(4, 3), 1);
    EXPECT_EQ(Model().rescueGingerManSubPosY.At(4, 3), 3);
  }
}

TEST_F(FixtureTest, ActiveObstaclesEnterTheirListsInBuildOrder) {
  // The templates must be registered before the build, which then finds a StandingBlock on each of
  // these pieces.
  for (const char* name :
       {"Eff_jam_R", "Eff_jam_B", "Eff_Crow_idle", "Eff_MC_idle", "Obstacle_pastrybag_idle", "Obstacle_Slime_body_idle"})
    engine::Templates::Register(name, [](engine::GameObject& go) { go.AddComponent<StandingBlock>(); });
  // Receives the two numbers written after O6, here 3 and 2. The cast to a reference throws if the
  // bag is not a StandingBlock, so a wrong template cannot pass unnoticed.
  board->setUpPastryBag = [](BlockInterface& bag, int turns, int chocolates) {
    auto& block = dynamic_cast<StandingBlock&>(bag);
    block.makeTurnCount = turns;
    block.makeChocolateCount = chocolates;
  };
  Build({"O3.5 O4 R:O6.3.2 O9", "O3.1 O7 R R"});
  // An entry whose block is gone is reported as None, so a stale reference shows up as a mismatch
  // instead of a null access.
  auto kinds = [](const std::vector<engine::WeakRef<BlockInterface>>& list) {
    std::vector<IBlockType> out;
    for (const auto& b : list) out.push_back(b.Get() != nullptr ? b->blockType : IBlockType::None);
    return out;
  };
  // Row 0 is built before row 1, so O3.1 from the second string comes ahead of O3.5 from the
  // first; the crows follow the same order.
  EXPECT_EQ(kinds(board->listCandyFactory),
            (std::vector<IBlockType>{IBlockType::CandyFactory_1, IBlockType::CandyFactory_5}));
  EXPECT_EQ(kinds(board->listCrowBlock), (std::vector<IBlockType>{IBlockType::MagicalCrow, IBlockType::Crow}));
  ASSERT_EQ(board->listPastryBag.size(), 1u);
  auto* bag = dynamic_cast<StandingBlock*>(board->listPastryBag[0].Get());
  ASSERT_NE(bag, nullptr);
  EXPECT_EQ(bag->makeTurnCount, 3);
  EXPECT_EQ(bag->makeChocolateCount, 2);
  EXPECT_EQ(kinds(board->listSlime), std::vector<IBlockType>{IBlockType::GreenSlime});
  EXPECT_EQ(board->listCandyFactory[1]->gameObject()->Parent(), At(0, 1)->gameObject());

  // The lists hold the current sub-board only.
  Build({"R R"});
  EXPECT_TRUE(board->listCandyFactory.empty());
  EXPECT_TRUE(board->listCrowBlock.empty());
  EXPECT_TRUE(board->listPastryBag.empty());
  EXPECT_TRUE(board->listSlime.empty());
}
