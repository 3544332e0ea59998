// The editor's cells: names and key numbers checked, edits by mouse through
// the event system land in the level model first and the view shows what the
// model holds, holes take no edits, and an edited board saves rows that the
// game's reader reads back to the same board->
#include <gtest/gtest.h>

#include <functional>

#include "EditorFixture.h"
#include "editor/MapToolGeneratorMenu.h"
#include "editor/MapToolPanelsSetUp.h"
#include "editor/MapToolSlotKeys.h"
#include "engine/Text.h"
#include "level/BoardCodeTable.h"
#include "level/LevelRowMaker.h"
#include "level/PacketGameMapData.h"

namespace {

using Layer = MapToolSlot::Layer;
using MenuType = MapToolMainMenu::MenuType;

TEST(EditorCellNames, NameIsRowThenColumnAndStaysOnTheBoard) {
  // An x of -1 marks a name that must not parse, and refused tells whether a message is expected.
  // The name gives y first, so 3x5 is x 5, y 3. The two names with a minus sign differ: -1x2 is
  // ignored in silence, while -2x0 gives a reason.
  struct Case { const char* name; int x, y; bool refused; };
  const Case cases[] = {
      {"3x5", 5, 3, false}, {"0x0", 0, 0, false}, {"8x8", 8, 8, false}, {"0x8", 8, 0, false},
      // Not a cell name: ignored without a word.
      {"3x", -1, -1, false}, {"x3", -1, -1, false}, {"3x5x1", -1, -1, false}, {"-1x2", -1, -1, false},
      {"Board", -1, -1, false}, {"3 x5", -1, -1, false}, {"", -1, -1, false},
      // Off the board: refused with a message.
      {"9x3", -1, -1, true}, {"3x9", -1, -1, true}, {"-2x0", -1, -1, true}, {"12x1", -1, -1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string why;
    const auto p = MapToolSlotKeys::ParseCellName(c.name, &why);
    if (c.x < 0) {
      EXPECT_FALSE(p.has_value());
      // Ignored names must leave why empty, and refused ones must fill it.
      EXPECT_EQ(!why.empty(), c.refused);
    } else {
      ASSERT_TRUE(p.has_value());
      EXPECT_EQ(p->x, c.x);
      EXPECT_EQ(p->y, c.y);
      // The way back is checked too: the position has to give exactly the name it was parsed from.
      EXPECT_EQ(MapToolSlotKeys::CellName(*p), c.name);
    }
  }
}

TEST(EditorCellKeys, NumbersInsideKeysAreBoundsChecked) {
  // A value of -1 marks a key that must be refused. Valid numbers start at 1, so the checks below
  // can use value > 0 to mean accepted.
  struct Case { std::function<MapToolSlotKeys::Number(std::string_view)> parse; const char* key; int value; };
  // Several pairs sit on either side of a limit: RBN10 and RBN11, RI16 and RI17, TN6 and TN7. A
  // ribbon needs exactly two digits, so RBN07 passes and RBN7 fails, while a rail picture takes
  // one or two, as in RI3 and RI16.
  const Case cases[] = {
      {MapToolSlotKeys::Ribbon, "RBN07", 7},    {MapToolSlotKeys::Ribbon, "RBN10", 10},
      {MapToolSlotKeys::Ribbon, "RBN00", -1},   {MapToolSlotKeys::Ribbon, "RBN11", -1},
      {MapToolSlotKeys::Ribbon, "RBN", -1},     {MapToolSlotKeys::Ribbon, "RBN7", -1},
      {MapToolSlotKeys::Ribbon, "RBNx7", -1},   {MapToolSlotKeys::Knot, "KNOT.2", 2},
      {MapToolSlotKeys::Knot, "KNOT.4", -1},    {MapToolSlotKeys::Knot, "KNOT.", -1},
      {MapToolSlotKeys::ClothButton, "CBTN.3", 3}, {MapToolSlotKeys::ClothButton, "CBTN.0", -1},
      {MapToolSlotKeys::RailImage, "RI3", 3},   {MapToolSlotKeys::RailImage, "RI16", 16},
      {MapToolSlotKeys::RailImage, "RI17", -1}, {MapToolSlotKeys::Tunnel, "TN6", 6},
      {MapToolSlotKeys::Tunnel, "TN7", -1},     {MapToolSlotKeys::Tunnel, "TN12", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const MapToolSlotKeys::Number n = c.parse(c.key);
    EXPECT_EQ(n.ok(), c.value > 0);
    if (c.value > 0) {
      EXPECT_EQ(n.value, c.value);
    }
  }

  // A drop key is D, a direction letter and an optional L for the lock. The place of the L decides
  // its meaning: DL falls left and is unlocked, DRL falls right and is locked.
  struct Drop { const char* key; bool valid; DropDirection d; bool locked; };
  for (const Drop& c : {Drop{"DRL", true, DropDirection::Right, true}, Drop{"DD", true, DropDirection::Down, false},
                        Drop{"DUL", true, DropDirection::Up, true}, Drop{"DL", true, DropDirection::Left, false},
                        Drop{"DX", false, {}, false}, Drop{"DRX", false, {}, false}, Drop{"D", false, {}, false}}) {
    SCOPED_TRACE(c.key);
    const auto drop = MapToolSlotKeys::DropKey(c.key);
    // Asserted, because the checks below read through drop and need it to hold a value.
    ASSERT_EQ(drop.has_value(), c.valid);
    if (c.valid) {
      EXPECT_EQ(drop->direction, c.d);
      EXPECT_EQ(drop->locked, c.locked);
    }
  }

  // Rescue figures: width then height, only the figures that exist, and
  // only where the figure (right of and below the cell) stays on the board->
  struct Rescue { const char* key; int x, y; int w, h; };
  // Row 0 is the lowest, so RB24 at (0, 8) takes rows 8 to 5 and RB84 at (0, 3) takes rows 3 to 0.
  // RB24 at (8, 8) would need column 9 and RB12 at (4, 0) row -1; both come back as 0 by 0, like
  // the figures that do not exist.
  for (const Rescue& c : {Rescue{"RB24", 0, 8, 2, 4}, Rescue{"RB84", 0, 3, 8, 4}, Rescue{"RB12", 4, 1, 1, 2},
                          Rescue{"RB32", 4, 4, 0, 0}, Rescue{"RB24", 8, 8, 0, 0}, Rescue{"RB12", 4, 0, 0, 0},
                          Rescue{"RB", 4, 4, 0, 0}, Rescue{"RB0", 4, 4, 0, 0}}) {
    SCOPED_TRACE(c.key);
    const MapToolSlotKeys::Rescue r = MapToolSlotKeys::RescueKey(c.key, BoardPosition(c.x, c.y));
    EXPECT_EQ(r.ok(), c.w > 0);
    EXPECT_EQ(r.w, c.w);
    EXPECT_EQ(r.h, c.h);
  }
}

TEST_F(EditorTest, DraggingPaintsEveryCellOnTheWayOnce) {
  Select(MenuType::Block, "N3");
  // The press, the moves and the release are sent one by one, so the drag visits the nine cells of
  // row 4 in turn.
  Down(At(0, 4));
  for (int x = 1; x < 9; ++x) MoveTo(At(x, 4));
  Up(At(8, 4));
  for (int x = 0; x < 9; ++x) {
    EXPECT_EQ(board->chips.At(x, 4), 3) << x;
    EXPECT_EQ(grid->SlotAt(BoardPosition(x, 4)).Key(Layer::Chip), "N3") << x;
    // The row above is checked as well, to prove that the drag did not spill over into it.
    EXPECT_EQ(board->chips.At(x, 5), 0) << x;
  }

  // A toggling key: moving inside the painted cell does not paint it again.
  Select(MenuType::Slot, "J");
  Down(At(0, 2));
  // This move stays inside the cell. Painting jelly a second time takes it away, so a repeated
  // paint here would leave the cell without jelly.
  MoveTo(At(0, 2) + engine::Vec2{20, 10});
  MoveTo(At(1, 2));
  Up(At(1, 2));
  EXPECT_TRUE(board->jellyTile.At(0, 2));
  EXPECT_TRUE(board->jellyTile.At(1, 2));
  // Moving over cells with the button up paints nothing; a new press does.
  MoveTo(At(2, 2));
  EXPECT_FALSE(board->jellyTile.At(2, 2));
  Paint(0, 2);
  EXPECT_FALSE(board->jellyTile.At(0, 2));
  // Once the model has no jelly, the view's object for that layer is gone too.
  EXPECT_EQ(grid->SlotAt(BoardPosition(0, 2)).Object(Layer::JellyTile), nullptr);
}

TEST_F(EditorTest, HolesTakeNoEdits) {
  // A chip is painted first, so that making the hole has something to remove.
  Paint(MenuType::Block, "N2", 4, 4);
  // SLOT switches the cell over: here it turns the cell into a hole, and at the end of the test it
  // turns the hole back into a cell.
  Paint(MenuType::Slot, "SLOT", 4, 4);
  ASSERT_FALSE(board->slots.At(4, 4));
  EXPECT_TRUE(grid->SlotAt(BoardPosition(4, 4)).IsNull);
  // What the cell held goes with it: nothing is saved out of sight.
  EXPECT_EQ(board->chips.At(4, 4), 0);

  struct Edit { MenuType tab; const char* key; };
  // The keys come from five different tabs, because the refusal has to hold whichever kind of edit
  // is tried. The message is cleared before each one, so an old message cannot pass for a new one.
  for (const Edit& e : {Edit{MenuType::Block, "N3"}, Edit{MenuType::Obstacle, "O1"}, Edit{MenuType::Slot, "J"},
                        Edit{MenuType::Direction, "G"}, Edit{MenuType::Direction, "Tutorial"},
                        Edit{MenuType::Collect, "RB12"}}) {
    SCOPED_TRACE(e.key);
    ClearMessage();
    Paint(e.tab, e.key, 4, 4);
    EXPECT_EQ(Message(), "4x4 is a hole: make it a cell first");
  }
  // Clearing a hole by right click must leave it a hole, which is written as "0".
  RightClick(4, 4);
  EXPECT_EQ(board->GetSlotInfoJsonFormat(4, 4, GoalTarget::Score), "0");
  // Tutorial cells and generator drop lists are not part of the cell's own string, so they are
  // checked separately.
  EXPECT_EQ(board->tutorial1X, -1);
  EXPECT_TRUE(board->dicGeneratorDropBlock.empty());
  EXPECT_TRUE(grid->SlotAt(BoardPosition(4, 4)).IsNull);

  Paint(MenuType::Slot, "SLOT", 4, 4);
  EXPECT_TRUE(board->slots.At(4, 4));
  EXPECT_FALSE(grid->SlotAt(BoardPosition(4, 4)).IsNull);
}

// Each edit by its key, what the model then holds at the cell, and the
// picture the view shows for it (drawn from the model).
TEST_F(EditorTest, EachKeyEditsTheModelAndTheViewFollows) {
  // The steps share one board and run in order, so each starts from what the earlier ones left at
  // its cell. written is the cell's saved string after the step. shown is the key the view holds
  // on the given layer, empty when nothing is there. refused expects a message.
  struct Step { MenuType tab; const char* key; int x, y; const char* written; Layer layer; const char* shown; bool refused = false; };
  // The writer takes the goal as a parameter; under this one the table expects the BDS and BDE
  // marks in the cell's string.
  const GoalTarget target = GoalTarget::BringDown;
  // A cleared cell is written as R, with further layers joined on by colons. WH, RBN05 and B1 are
  // removed by painting them again. A different key on an occupied layer can go either way: B1
  // replaces B2 and DU replaces DRL, but BDE over BDS just removes the mark and has to be painted
  // again to be set. A refused step leaves the string as it was.
  const Step steps[] = {
      {MenuType::Block, "N3", 2, 2, "N3", Layer::Chip, "N3"},
      // A jail keeps its chip, and a chip goes under a jail.
      {MenuType::Obstacle, "O1", 2, 2, "N3:O1", Layer::Obstacle2, "O1"},
      {MenuType::Block, "N5H", 2, 2, "N5H:O1", Layer::Chip, "N5H"},
      // Another obstacle takes two clicks: the first removes the jail.
      {MenuType::Obstacle, "O2.2", 2, 2, "N5H", Layer::Obstacle2, ""},
      {MenuType::Obstacle, "O2.2", 2, 2, "O2.2", Layer::Obstacle1, "O2.2"},
      {MenuType::Obstacle, "O2.2", 2, 2, "O2.2", Layer::Chip, ""},
      // A chip over a layer-1 obstacle removes it.
      {MenuType::Block, "N1", 2, 2, "N1", Layer::Obstacle1, ""},
      {MenuType::Block, "Eraser", 2, 2, "R", Layer::Chip, ""},
      // A bag placed in the editor keeps the palette's turn and count.
      {MenuType::Obstacle, "O6", 3, 2, "R:O6.2.1", Layer::Obstacle1, "O6"},
      {MenuType::Obstacle, "O99", 3, 3, "R", Layer::Obstacle1, "", true},
      {MenuType::Obstacle, "WH", 3, 3, "R:WH", Layer::WallH, "WH"},
      {MenuType::Obstacle, "WH", 3, 3, "R", Layer::WallH, ""},
      // Ribbons clear the obstacle; knots only on straight pieces.
      {MenuType::Obstacle, "O4", 5, 5, "O4", Layer::Obstacle1, "O4"},
      {MenuType::Direction, "RBN05", 5, 5, "R:RBN05", Layer::Ribbon, "RBN05"},
      {MenuType::Direction, "KNOT.2", 5, 5, "R:RBN05", Layer::Knot, "", true},
      {MenuType::Direction, "RBN05", 5, 5, "R", Layer::Ribbon, ""},
      {MenuType::Direction, "RBN11", 5, 5, "R", Layer::Ribbon, "", true},
      {MenuType::Direction, "RBN01", 5, 5, "R:RBN01", Layer::Ribbon, "RBN01"},
      {MenuType::Direction, "KNOT.2", 5, 5, "R:RBN01.2", Layer::Knot, "KNOT.2"},
      {MenuType::Direction, "KNOT.7", 6, 5, "R", Layer::Knot, "", true},
      {MenuType::Direction, "YARN", 6, 6, "R:YARN", Layer::Yarn, "YARN"},
      {MenuType::Direction, "CBTN.3", 6, 6, "R:YARN.3", Layer::ClothButton, "CBTN.3"},
      {MenuType::Direction, "CBTN.1", 7, 6, "R", Layer::ClothButton, "", true},
      {MenuType::Direction, "Eraser", 6, 6, "R", Layer::Yarn, ""},
      {MenuType::Direction, "DRL", 1, 7, "R:DRL", Layer::DropDirection, "DropDirection"},
      {MenuType::Direction, "DU", 1, 7, "R:DU", Layer::DropDirection, "DropDirection"},
      {MenuType::Direction, "TN4", 1, 6, "R:TN4", Layer::Tunnel, "TN4"},
      {MenuType::Direction, "TN9", 1, 5, "R", Layer::Tunnel, "", true},
      {MenuType::Direction, "Safe", 1, 6, "R:SAFE:TN4", Layer::SafeObs, "Safe"},
      {MenuType::Direction, "BDS", 0, 8, "R:BDS", Layer::BringDownStartOrEnd, "BDS"},
      {MenuType::Direction, "BDE", 0, 8, "R", Layer::BringDownStartOrEnd, ""},
      {MenuType::Direction, "BDE", 0, 0, "R:BDE", Layer::BringDownStartOrEnd, "BDE"},
      {MenuType::Direction, "G", 8, 8, "R:G", Layer::Generator, "G"},
      {MenuType::Direction, "GS", 7, 8, "R:GS", Layer::Generator, "GS"},
      // Either key takes away a generator of either kind.
      {MenuType::Direction, "G", 7, 8, "R", Layer::Generator, ""},
      {MenuType::Slot, "B2", 4, 0, "R:B2", Layer::BackTile, "B2"},
      {MenuType::Slot, "B1", 4, 0, "R:B1", Layer::BackTile, "B1"},
      {MenuType::Slot, "B1", 4, 0, "R", Layer::BackTile, ""},
      {MenuType::Slot, "MK", 4, 0, "R:MK", Layer::MilkTile, "MK"},
      {MenuType::Collect, "RB24", 0, 7, "R:RB24", Layer::Chip, ""},
      {MenuType::Collect, "RB32", 4, 4, "R", Layer::Chip, "", true},
      {MenuType::Collect, "Eraser", 0, 7, "R", Layer::Chip, ""},
      // The colour-drop and mode panels' keys edit no cell.
      {MenuType::Drop, "N3", 4, 5, "R", Layer::Chip, ""},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(s.key) + " at " + MapToolSlotKeys::CellName(BoardPosition(s.x, s.y)));
    ClearMessage();
    Paint(s.tab, s.key, s.x, s.y);
    // The model is compared before the view, so a failure tells whether the edit itself or only
    // its picture went wrong.
    EXPECT_EQ(board->GetSlotInfoJsonFormat(s.x, s.y, target), s.written);
    EXPECT_EQ(grid->SlotAt(BoardPosition(s.x, s.y)).Key(s.layer), s.shown);
    EXPECT_EQ(!Message().empty(), s.refused) << Message();
  }
}

TEST_F(EditorTest, RightClickClearsTheLayersAndKeepsTheCellsSetting) {
  Paint(MenuType::Direction, "DRL", 3, 3);
  Paint(MenuType::Slot, "MK", 3, 3);
  Paint(MenuType::Obstacle, "O1", 3, 3);
  Paint(MenuType::Slot, "J", 3, 3);
  Paint(MenuType::Direction, "G", 3, 3);
  Paint(MenuType::Direction, "TN2", 3, 3);
  RightClick(3, 3);
  // Of the six edits, the locked drop direction and the milk tile remain, as settings of the cell.
  // The jail, the jelly, the generator and the tunnel are gone.
  EXPECT_EQ(board->GetSlotInfoJsonFormat(3, 3, GoalTarget::Score), "R:DRL:MK");
  const MapToolSlot& cell = grid->SlotAt(BoardPosition(3, 3));
  EXPECT_EQ(cell.Key(Layer::Obstacle2), "");
  EXPECT_EQ(cell.Key(Layer::Generator), "");
  // The view shows the direction the model keeps.
  EXPECT_EQ(cell.dropDirection, DropDirection::Right);
  EXPECT_TRUE(cell.isDropLock);
}

// The generator panel's highlight reaches the number label on the board's cell.
TEST_F(EditorTest, HighlightedGeneratorsNumberTurnsRedOnItsCellAndTheOldOneOrange) {
  // The generator panel is built before the first generator is painted, so its numbering sees both
  // arrive. The order a, b makes them numbers 1 and 2.
  MapToolPanelsSetUp::BuildCellTools(palettes, nullptr, MapToolSlot::kCellSize, manager);
  auto* panel = palettes.direction->generatorMenu->GetComponent<MapToolGeneratorMenu>();
  const BoardPosition a(2, 8), b(5, 8);
  Paint(MenuType::Direction, "G", a.x, a.y);
  Paint(MenuType::Direction, "G", b.x, b.y);
  ASSERT_EQ(panel->numbering.listGeneratorSlot, (std::vector<BoardPosition>{a, b}));
  // Looks the label up again on each call, since the view may have rebuilt it. A cell without a
  // label gives a default colour instead of a read through null.
  const auto colour = [this](BoardPosition p) {
    const engine::Text* label = grid->SlotAt(p).GeneratorNumberLabel();
    return label != nullptr ? label->GetColor() : engine::Color{};
  };
  // The colours are compared exactly, so the orange is written as byte values over 255 and not as
  // rounded decimals.
  constexpr engine::Color kOrange{252 / 255.0f, 186 / 255.0f, 90 / 255.0f, 1}, kRed{1, 0, 0, 1};
  EXPECT_EQ(colour(a), kOrange);

  // The argument is the generator's number counted from 1, so 2 means b and not a third entry.
  panel->numbering.OnSelectGeneratorDropListToHighlight(2);
  EXPECT_EQ(colour(b), kRed);
  panel->numbering.OnSelectGeneratorDropListToHighlight(1);
  EXPECT_EQ(colour(a), kRed);
  // One generator is highlighted at a time: choosing number 1 has to give number 2 its orange
  // back.
  EXPECT_EQ(colour(b), kOrange);
  // A chip painted on the cell draws it again: the highlight stays.
  Paint(MenuType::Block, "N3", a.x, a.y);
  EXPECT_EQ(colour(a), kRed);
  // A new generator renumbers the list and drops the highlight.
  Paint(MenuType::Direction, "G", 1, 8);
  // A selectedGeneratorNo of 0 means that nothing is highlighted, as numbers start at 1.
  EXPECT_EQ(panel->numbering.selectedGeneratorNo, 0);
  EXPECT_EQ(colour(a), kOrange);
}

TEST_F(EditorTest, NumberChocolatesKeepTheirOrderWithoutGaps) {
  // The order follows the painting: the cells at x 1, 2 and 3 become numbers 1, 2 and 3.
  for (int x : {1, 2, 3}) Paint(MenuType::Obstacle, "O13.2", x, 1);
  EXPECT_EQ(board->inOrder.At(1, 1), 1);
  EXPECT_EQ(board->inOrder.At(3, 1), 3);
  RightClick(2, 1);
  // 0 means that the cell is not in the sequence. The gap left at 2 is closed by moving the former
  // 3 down.
  EXPECT_EQ(board->inOrder.At(2, 1), 0);
  EXPECT_EQ(board->inOrder.At(3, 1), 2);
  EXPECT_EQ(grid->FindMaxInOrder(), 2);
  const engine::GameObject* obs = grid->SlotAt(BoardPosition(3, 1)).Object(Layer::Obstacle1);
  ASSERT_NE(obs, nullptr);
  // Cell (3, 1) was not clicked itself, so its label reads 2 only if the renumbering also redraws
  // the other cells.
  EXPECT_EQ(obs->FindChild("Number")->GetComponent<engine::Text>()->text, "2");
  Paint(MenuType::Obstacle, "O13.0", 5, 1);
  // Another variant of the same obstacle joins the same sequence, after the highest number in use:
  // 2 + 1 = 3.
  EXPECT_EQ(board->inOrder.At(5, 1), 3);
}

TEST_F(EditorTest, RailsLinkToTheNextCellClicked) {
  Select(MenuType::Direction, "Rail");
  // The first click merely marks where the link starts. The grid then waits for a second cell,
  // which becomes the target.
  Paint(1, 1);
  EXPECT_TRUE(grid->IsReadyNextRail());
  EXPECT_EQ(grid->SlotAt(BoardPosition(1, 1)).Key(Layer::RailInfo), "Rail");
  // While the grid waits, the mark exists in the view alone; the model gets its rail when the
  // second cell is clicked.
  EXPECT_FALSE(board->rail.At(1, 1));
  Paint(2, 1);
  EXPECT_FALSE(grid->IsReadyNextRail());
  // The digits after RAIL are the x and y of the next cell, here (2, 1).
  EXPECT_EQ(board->GetSlotInfoJsonFormat(1, 1, GoalTarget::Score), "R:RAIL21");
  Paint(MenuType::Direction, "RI12", 1, 1);
  // The picture number follows the target without a separator, so RAIL2112 reads as cell (2, 1)
  // with picture 12.
  EXPECT_EQ(board->GetSlotInfoJsonFormat(1, 1, GoalTarget::Score), "R:RAIL2112");
  // A picture without a link would not be saved: refused.
  ClearMessage();
  Paint(MenuType::Direction, "RI3", 2, 1);
  // Cell (2, 1) is the target of a link but has none of its own, so its picture number stays 0.
  EXPECT_EQ(board->railImage.At(2, 1), 0);
  EXPECT_FALSE(Message().empty());
  // The same cell twice ends the waiting without a link.
  Select(MenuType::Direction, "Rail");
  Paint(5, 5);
  Paint(5, 5);
  EXPECT_FALSE(grid->IsReadyNextRail());
  EXPECT_FALSE(board->rail.At(5, 5));
  EXPECT_EQ(grid->SlotAt(BoardPosition(5, 5)).Key(Layer::RailInfo), "");
  // Cell (1, 1) still has its link from before, and painting Rail on it takes that link away.
  Paint(1, 1);
  EXPECT_FALSE(board->rail.At(1, 1));
}

TEST_F(EditorTest, AtMostTwoTutorialCellsAndOneGateOfEachKind) {
  Select(MenuType::Direction, "Tutorial");
  Paint(1, 1);
  Paint(2, 2);
  ClearMessage();
  // Both tutorial places are taken, so the third cell is refused with a message; it does not push
  // out an older one.
  Paint(3, 3);
  EXPECT_FALSE(Message().empty());
  EXPECT_EQ(grid->SlotAt(BoardPosition(3, 3)).Key(Layer::Tutorial), "");
  Paint(1, 1);
  // Painting a marked cell again frees its place, shown by -1. The next cell goes into that free
  // first place, while the second still holds (2, 2).
  EXPECT_EQ(board->tutorial1X, -1);
  Paint(3, 3);
  EXPECT_EQ(board->tutorial1X, 3);
  EXPECT_EQ(board->tutorial2X, 2);

  Paint(MenuType::Direction, "GateEnter", 0, 4);
  // A second entrance is not refused as a third tutorial cell is: the gate moves here, and the
  // mark on (0, 4) disappears.
  Paint(MenuType::Direction, "GateEnter", 0, 5);
  Paint(MenuType::Direction, "GateExit", 8, 4);
  // Each gate is written as its x and y, the entrance first: (0, 5) and then (8, 4).
  EXPECT_EQ(board->GetRoadJsonFormat(), "05:84");
  EXPECT_EQ(grid->SlotAt(BoardPosition(0, 4)).Key(Layer::RoadEnterOrExit), "");
  EXPECT_EQ(grid->SlotAt(BoardPosition(0, 5)).Key(Layer::RoadEnterOrExit), "GateEnter");
}

// A board painted from empty, cell by cell, saved as the editor saves it: the
// game's level reader reads the row back to the same board->
TEST_F(EditorTest, AnEditedBoardSavesRowsThatReadBackToTheSameBoard) {
  struct Edit { MenuType tab; const char* key; int x, y; };
  // The order matters where edits share a cell: the jail O1 goes over the chip N1, KNOT.3 needs
  // the straight ribbon RBN02, CBTN.2 needs the yarn, and RI5 needs the link made by the two Rail
  // clicks. The two G keys and the two O13 keys are there to give numbering something beyond 1.
  const Edit edits[] = {
      {MenuType::Slot, "SLOT", 0, 0},      {MenuType::Slot, "SLOT", 8, 0},     {MenuType::Block, "N1", 1, 1},
      {MenuType::Block, "N6V", 2, 1},      {MenuType::Block, "N0W", 3, 1},     {MenuType::Block, "E", 4, 1},
      {MenuType::Obstacle, "O1", 1, 1},    {MenuType::Obstacle, "O2.3", 5, 1}, {MenuType::Obstacle, "O6", 6, 1},
      {MenuType::Obstacle, "O13.4", 7, 1}, {MenuType::Obstacle, "O13.1", 7, 2}, {MenuType::Obstacle, "O11.3.H2", 1, 2},
      {MenuType::Obstacle, "O8.H2.B1", 2, 2}, {MenuType::Obstacle, "WV", 3, 2}, {MenuType::Slot, "J", 4, 2},
      {MenuType::Slot, "B2", 5, 2},        {MenuType::Slot, "MK", 6, 2},       {MenuType::Direction, "G", 0, 8},
      {MenuType::Direction, "G", 1, 8},    {MenuType::Direction, "GS", 2, 8},  {MenuType::Direction, "DLL", 3, 3},
      {MenuType::Direction, "BDS", 4, 8},  {MenuType::Direction, "BDE", 4, 0}, {MenuType::Direction, "RBN02", 5, 3},
      {MenuType::Direction, "KNOT.3", 5, 3}, {MenuType::Direction, "YARN", 6, 3}, {MenuType::Direction, "CBTN.2", 6, 3},
      {MenuType::Direction, "TN3", 7, 3},  {MenuType::Direction, "Safe", 8, 3}, {MenuType::Direction, "Rail", 1, 4},
      {MenuType::Direction, "Rail", 2, 4}, {MenuType::Direction, "RI5", 1, 4}, {MenuType::Direction, "Tutorial", 3, 4}, {MenuType::Direction, "Tutorial", 4, 4},
      {MenuType::Direction, "GateEnter", 0, 4}, {MenuType::Direction, "GateExit", 8, 4},
      {MenuType::Collect, "RB24", 4, 7},
  };
  for (const Edit& e : edits) {
    ClearMessage();
    Paint(e.tab, e.key, e.x, e.y);
    // A refused edit would leave less on the board, and the round trip could still succeed.
    // Requiring an empty message makes sure that each edit really took part.
    EXPECT_EQ(Message(), "") << e.key;
  }

  const GoalTarget target = GoalTarget::BringDown;
  const PacketGameMapData row = LevelRowMaker::MapRow(7, 1, target, *board);
  const MapBoardData again(row);
  // Both rows are made with the same arguments, so a difference can come only from the boards.
  // Equal rows would not reveal something the writer never wrote, which is why single fields and
  // cells are compared as well.
  EXPECT_EQ(LevelRowMaker::MapRow(7, 1, target, again), row);
  // These are the turn and count of the bag O6 at (6, 1), which the editor took from the palette's
  // starting numbers.
  EXPECT_EQ(again.param1.At(6, 1), 2);
  EXPECT_EQ(again.param2.At(6, 1), 1);
  // Two number chocolates were painted, and the one at (7, 2) came second.
  EXPECT_EQ(again.inOrder.At(7, 2), 2);
  EXPECT_EQ(again.rescueGinerManSize.At(4, 7), RescueGingerManSize::Size2x4);
  EXPECT_EQ(again.dicRailNextPosition.at(BoardPosition(1, 4)), BoardPosition(2, 4));
  EXPECT_EQ(again.railImage.At(1, 4), 5);
  EXPECT_EQ(again.tutorial1X, 3);
  for (int y = 0; y < 9; ++y) {
    for (int x = 0; x < 9; ++x) {
      SCOPED_TRACE(MapToolSlotKeys::CellName(BoardPosition(x, y)));
      EXPECT_EQ(again.slots.At(x, y), board->slots.At(x, y));
      EXPECT_EQ(again.blocks.At(x, y), board->blocks.At(x, y));
      // A layer-1 obstacle takes the chip's place in the cell's string, so chips and power-ups are
      // compared only where no such obstacle stands. None is tested by itself, so that cells
      // without a block are compared whatever layer it reports.
      if (BoardCodeTable::BlockLayer(board->blocks.At(x, y)) != 1 || board->blocks.At(x, y) == IBlockType::None) {
        EXPECT_EQ(again.chips.At(x, y), board->chips.At(x, y));
        EXPECT_EQ(again.powerUps.At(x, y), board->powerUps.At(x, y));
      }
    }
  }

  // The view rebuilt from the read-back board shows the same cells.
  *board = again;
  // The board was assigned directly, without an edit through the view, so the grid has to be told
  // to draw its cells again from the model.
  grid->ResetCurrentBoardData();
  // The two generator kinds are numbered separately: (1, 8) is the second G, while (2, 8) is the
  // first GS although it was the third generator painted.
  EXPECT_EQ(grid->SlotAt(BoardPosition(1, 8)).generatorIndex, 2);
  EXPECT_EQ(grid->SlotAt(BoardPosition(2, 8)).generatorSpecialIndex, 1);
  EXPECT_EQ(grid->SlotAt(BoardPosition(6, 1)).Key(Layer::Obstacle1), "O6");
  EXPECT_TRUE(grid->SlotAt(BoardPosition(0, 0)).IsNull);
  // A figure is one object on the rescue layer, however many cells it covers. The count is
  // asserted first because the next check reads child 0.
  ASSERT_EQ(grid->RescueLayer()->ChildCount(), 1u);
  EXPECT_EQ(grid->RescueLayer()->Child(0)->Name(), "RB24");
}

}  // namespace
