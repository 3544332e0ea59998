/*
 * Checks how the editor's overlays decide which buttons can start a moving area or hold a rotation
 * square, and how a tap becomes an entry in the level. Each fixture pairs an overlay with the
 * panel that steers it: settings flow from panel to overlay, a tap goes on into MapData::main, and
 * the tests read back both sides. The overlay keeps its own picture of what is placed, so an entry
 * added straight to the level appears after ShowFromMapData. Cells run from 0 to 8 on both axes,
 * with y pointing up.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "EditorPanelFixture.h"
#include "editor/MapToolMainMenuSlotSubMenuMoving.h"
#include "editor/MapToolMainMenuSlotSubMenuRotation.h"
#include "editor/MapToolMovingButton.h"
#include "editor/MapToolRotationButton.h"

namespace {

using Cell = std::pair<int, int>;

class MovingAreaTest : public EditorPanelTest {
 protected:
  MapToolMovingButtonBoard* overlay = nullptr;
  MapToolMainMenuSlotSubMenuMoving* panel = nullptr;

  void SetUp() override {
    EditorPanelTest::SetUp();
    // The overlay has to exist first because the panel is handed a pointer to it.
    overlay = MapToolMovingButtonBoard::Create(canvas, {-300, 0});
    panel = MapToolMainMenuSlotSubMenuMoving::Create(canvas, {400, 0}, overlay);
    engine::Engine::Step();
  }
  // Sets the panel's fields directly instead of through its pickers, so Refresh is what carries
  // the new values to the overlay. The block extends right and down from its start cell: 3 x 2 at
  // (2, 5) covers x 2 to 4 and y 4 to 5.
  void Use(MovingDirection d, int distance, int w, int h) {
    panel->direction = d;
    panel->movingCount = distance;
    panel->sizeWidth = w;
    panel->sizeHeight = h;
    panel->Refresh();
  }
  // The button is dereferenced unchecked, so x and y must lie on the 9 x 9 board.
  bool Usable(int x, int y) const { return overlay->Button(x, y)->Usable(); }
  // Scans the whole board, so a comparison with an expected set also catches cells that are
  // blocked by mistake.
  std::set<Cell> Unusable() const {
    std::set<Cell> out;
    for (int x = 0; x < 9; ++x)
      for (int y = 0; y < 9; ++y)
        if (!Usable(x, y)) out.insert({x, y});
    return out;
  }
};

TEST_F(MovingAreaTest, DirectionsGoByName) {
  const std::vector<std::pair<const char*, MovingDirection>> cases = {
      {"None", MovingDirection::None}, {"Right", MovingDirection::Right}, {"Up", MovingDirection::Up},
      {"Left", MovingDirection::Left}, {"Down", MovingDirection::Down},
  };
  for (const auto& [name, direction] : cases) {
    // The lookup's result can be empty, which differs from holding None: the name "None" is found
    // and must compare equal to that direction.
    EXPECT_EQ(MovingDirectionFromName(name), direction) << name;
    EXPECT_STREQ(MovingDirectionName(direction), name);
  }
  // Names match exactly, so a lower-case letter or a trailing space is enough to miss.
  for (const char* other : {"right", "", "Right ", "Across"}) EXPECT_FALSE(MovingDirectionFromName(other)) << other;
  // A value outside the enumeration falls back to "None", so turning a direction into its name and
  // back does not recover such a value.
  EXPECT_STREQ(MovingDirectionName(static_cast<MovingDirection>(7)), "None");
}

TEST_F(MovingAreaTest, ABlockIsUsableWhereEachOfItsCellsLandsOnTheBoard) {
  // 2 x 2 moving right by two: a block reaching x 7 would land on x 9.
  Use(MovingDirection::Right, 2, 2, 2);
  EXPECT_FALSE(Usable(6, 4));
  // The block covers x 5 and 6, which land on 7 and 8, the last column.
  EXPECT_TRUE(Usable(5, 4));
  // Row 0 matters here: blocks starting there hang one row below the board, yet they stay usable
  // for x up to 5. Cells off the board at the start are ignored, and just the columns from 6 on
  // are blocked.
  std::set<Cell> expected;
  for (int y = 0; y < 9; ++y)
    for (int x = 6; x < 9; ++x) expected.insert({x, y});
  EXPECT_EQ(Unusable(), expected);

  // The block of (8, 4) has two cells on the board; moving left by one they stay on it.
  Use(MovingDirection::Left, 1, 2, 2);
  EXPECT_TRUE(Usable(8, 4));
  // Column 0 would land on x -1.
  EXPECT_FALSE(Usable(0, 4));
  Use(MovingDirection::Up, 3, 1, 1);
  // Up adds to y: 6 + 3 is 9, off the board, while 5 + 3 is 8, the top row.
  EXPECT_FALSE(Usable(3, 6));
  EXPECT_TRUE(Usable(3, 5));
}

TEST_F(MovingAreaTest, APlacedAreaTakesItsCellsAndItsStartRemovesIt) {
  Use(MovingDirection::Right, 1, 3, 2);
  Tap(overlay->Button(2, 5)->gameObject());
  ASSERT_EQ(Board().listMovingSlot.size(), 1u);
  // This refers to an entry in the level's list, so it must not be read after the second tap
  // removes that entry.
  const MapDataMovingSlot& slot = Board().listMovingSlot[0];
  // The digits fit the start (2, 5), the start after the move (3, 5) and the size 3 x 2.
  EXPECT_EQ(slot.GetJsonFormat(), "2535:32");
  MapToolMovingButton* start = overlay->Button(2, 5);
  EXPECT_TRUE(start->IsSelected);
  EXPECT_TRUE(start->RectTSelectedGroup->ActiveSelf());
  // The outline spans the whole block at 50 units a cell: 3 x 50 by 2 x 50.
  EXPECT_EQ(engine::RectTransform::Of(start->SelectedBackPanel.Get())->SizeDelta(), (engine::Vec2{150, 100}));
  // The arrows are indexed by direction value, and index 0 belongs to Right.
  EXPECT_TRUE(start->ImageDirection[0]->ActiveSelf());
  EXPECT_FALSE(start->ImageDirection[3]->ActiveSelf());

  // The area's other cells are taken; its start stays usable; the cell left
  // of it cannot hold a block that would overlap it.
  for (int x = 2; x <= 4; ++x)
    for (int y = 4; y <= 5; ++y)
      if (x != 2 || y != 5) {
        EXPECT_FALSE(Usable(x, y)) << x << "," << y;
      }
  EXPECT_TRUE(Usable(2, 5));
  EXPECT_FALSE(Usable(0, 5));  // its 3 x 2 block would cover (2, 5)
  EXPECT_TRUE(Usable(2, 3));   // touching along an edge is fine

  Tap(start->gameObject());
  EXPECT_TRUE(Board().listMovingSlot.empty());
  EXPECT_FALSE(start->IsSelected);
  EXPECT_FALSE(start->RectTSelectedGroup->ActiveSelf());
  // With the area gone its cells are free again; the block from here covers x 3 to 5 and moves to
  // 4 to 6, still on the board.
  EXPECT_TRUE(Usable(3, 4));
}

TEST_F(MovingAreaTest, AnAreaTheLevelRefusesIsNotShownAsPlaced) {
  // The level already holds an area starting there that the view does not show.
  ASSERT_TRUE(Board().AddMovingSlot(0, 8, MovingDirection::Down, 1, 1, 1));
  // A single cell moving right from (0, 8) stays on the board, so the refusal has to come from the
  // level and not from the geometry.
  Use(MovingDirection::Right, 1, 1, 1);
  Tap(overlay->Button(0, 8)->gameObject());
  // The button may be marked as selected just when the level accepted the area; otherwise the view
  // would show something that is not stored.
  EXPECT_FALSE(overlay->Button(0, 8)->IsSelected);
  EXPECT_EQ(Board().listMovingSlot.size(), 1u);
  // The view rebuild shows it.
  overlay->ShowFromMapData();
  EXPECT_TRUE(overlay->Button(0, 8)->IsSelected);
  // The arrow comes from the stored area, which moves down, and not from the panel, which is still
  // set to Right.
  EXPECT_TRUE(overlay->Button(0, 8)->ImageDirection[static_cast<int>(MovingDirection::Down)]->ActiveSelf());
}

TEST_F(MovingAreaTest, ThePanelsPickersStayInStepAndClosingDisablesTheButtons) {
  // The panel starts moving right by two, 2 x 2.
  EXPECT_EQ(panel->direction, MovingDirection::Right);
  EXPECT_TRUE(panel->ToggleDirection[0]->IsOn());
  EXPECT_EQ(panel->TextMovingCount->text, "2");
  // The size dropdowns count from index 0 for size 1, so index 1 means 2. The sliders hold the
  // size itself.
  EXPECT_EQ(panel->DropdownSizeWidth->Value(), 1);
  EXPECT_FALSE(Usable(6, 4));

  Tap(panel->ToggleDirection[static_cast<int>(MovingDirection::Down)]->gameObject());
  EXPECT_EQ(panel->direction, MovingDirection::Down);
  EXPECT_TRUE(Usable(6, 4));
  // Rows 0 and 1 moved down by two would land on -2 and -1.
  EXPECT_FALSE(Usable(6, 1));
  // Dropdown and slider edit the same size, so changing one must update the field and the other;
  // height goes slider to dropdown, width the opposite way.
  panel->SliderSizeHeight->SetValue(4);
  EXPECT_EQ(panel->sizeHeight, 4);
  EXPECT_EQ(panel->DropdownSizeHeight->Value(), 3);
  panel->DropdownSizeWidth->SetValue(2);
  EXPECT_EQ(panel->sizeWidth, 3);
  EXPECT_FLOAT_EQ(panel->SliderSizeWidth->Value(), 3);
  panel->SliderMovingCount->SetValue(5);
  EXPECT_EQ(panel->movingCount, 5);
  EXPECT_EQ(panel->TextMovingCount->text, "5");
  EXPECT_FALSE(Usable(4, 7));  // its block reaches y 4, which lands on y -1
  // Rows 5 to 8 move down by five to 0 to 3, so the block just fits.
  EXPECT_TRUE(Usable(4, 8));

  panel->gameObject()->SetActive(false);
  // Closing the panel blocks the full 9 x 9 board, whatever the current settings would allow.
  EXPECT_EQ(Unusable().size(), 81u);
}

class RotationAreaTest : public EditorPanelTest {
 protected:
  MapToolRotationButtonBoard* overlay = nullptr;
  MapToolMainMenuSlotSubMenuRotation* panel = nullptr;

  void SetUp() override {
    EditorPanelTest::SetUp();
    overlay = MapToolRotationButtonBoard::Create(canvas, {-300, 0});
    panel = MapToolMainMenuSlotSubMenuRotation::Create(canvas, {400, 0}, overlay);
    engine::Engine::Step();
  }
  // The dropdown starts at size 2, so size 5 is index 3. Going through the widget updates the
  // overlay without a separate Refresh.
  void Size(int size) { panel->DropdownSizeWidth->SetValue(size - 2); }
  // Gives null where the overlay has no button, so callers that dereference it must stay within x
  // and y 1 to 7.
  MapToolRotationButton* CellButton(int x, int y) const { return overlay->Button(ButtonPositionType::Cell, x, y); }
  // Grid point x lies between cells x - 1 and x, so points 1 to 8 have buttons and point 0 does
  // not.
  MapToolRotationButton* GridButton(int x, int y) const { return overlay->Button(ButtonPositionType::Grid, x, y); }
};

TEST_F(RotationAreaTest, ButtonsCoverTheInnerCellsAndTheInnerGridPoints) {
  EXPECT_EQ(overlay->dicCellRotationButton.size(), 49u);
  EXPECT_EQ(overlay->dicGridRotationButton.size(), 64u);
  for (int x = 0; x < 9; ++x) {
    for (int y = 0; y < 9; ++y) {
      // The smallest odd size, 3, needs a neighbour on both sides, which rules out cells 0 and 8
      // as centres.
      const bool innerCell = x >= 1 && x <= 7 && y >= 1 && y <= 7;
      const bool innerPoint = x >= 1 && y >= 1;
      EXPECT_EQ(CellButton(x, y) != nullptr, innerCell) << x << "," << y;
      EXPECT_EQ(GridButton(x, y) != nullptr, innerPoint) << x << "," << y;
    }
  }
}

TEST_F(RotationAreaTest, EvenSizesUseGridPointsAndOddSizesCells) {
  // Size 2: no cell button; every free grid point.
  Size(2);
  for (const auto& [p, b] : overlay->dicCellRotationButton) EXPECT_FALSE(b->Usable()) << p.x << "," << p.y;
  // Even the outermost point fits at size 2: point 8 covers cells 7 and 8.
  for (const auto& [p, b] : overlay->dicGridRotationButton) EXPECT_TRUE(b->Usable()) << p.x << "," << p.y;
  // Size 4 reaches one point further out from its centre.
  Size(4);
  // Size 4 covers two cells either side of the point: point 2 takes cells 0 to 3, point 1 would
  // reach -1 and point 8 would reach 9.
  EXPECT_TRUE(GridButton(2, 2)->Usable());
  EXPECT_FALSE(GridButton(1, 4)->Usable());
  EXPECT_FALSE(GridButton(8, 4)->Usable());
  // Size 3 at (1, 1) fits; size 5 there would reach x -1.
  Size(3);
  EXPECT_TRUE(CellButton(1, 1)->Usable());
  EXPECT_FALSE(GridButton(4, 4)->Usable());
  Size(5);
  EXPECT_FALSE(CellButton(1, 1)->Usable());
  EXPECT_TRUE(CellButton(2, 2)->Usable());
  // Size 5 reaches two cells out from its centre, so 7 + 2 is 9, off the board.
  EXPECT_FALSE(CellButton(7, 4)->Usable());
}

TEST_F(RotationAreaTest, PlacedSquaresMayTouchButNotOverlap) {
  Size(2);
  Tap(GridButton(4, 4)->gameObject());
  ASSERT_EQ(Board().listRotationSlot.size(), 1u);
  EXPECT_TRUE(Board().listRotationSlot[0].isGrid);
  for (int x = 3; x <= 4; ++x)
    for (int y = 3; y <= 4; ++y) EXPECT_TRUE(Board().listRotationSlot[0].Contains(x, y));
  EXPECT_TRUE(GridButton(4, 4)->Usable());
  EXPECT_EQ(engine::RectTransform::Of(GridButton(4, 4)->RectTSelectedGroup.Get())->SizeDelta(), (engine::Vec2{100, 100}));
  // Point (6, 4) takes columns 5 and 6, next to the placed 3 and 4; point (5, 4) would take column
  // 4 a second time.
  EXPECT_TRUE(GridButton(6, 4)->Usable());
  EXPECT_FALSE(GridButton(5, 4)->Usable());
  // A 3 x 3 around cell (6, 4) touches it along its edge; one around (5, 4) would overlap.
  Size(3);
  EXPECT_TRUE(CellButton(6, 4)->Usable());
  EXPECT_FALSE(CellButton(5, 4)->Usable());
  EXPECT_TRUE(GridButton(4, 4)->Usable());  // a placed square can always be removed

  Tap(CellButton(6, 4)->gameObject());
  EXPECT_EQ(Board().listRotationSlot.size(), 2u);
  // Removal works although the panel is still set to size 3, which does not otherwise use grid
  // points.
  Tap(GridButton(4, 4)->gameObject());
  ASSERT_EQ(Board().listRotationSlot.size(), 1u);
  EXPECT_FALSE(Board().listRotationSlot[0].isGrid);
  EXPECT_FALSE(GridButton(4, 4)->IsSelected);
}

TEST_F(RotationAreaTest, TheClockwiseToggleChangesOnlyTheNextSquare) {
  Size(3);
  Tap(CellButton(2, 2)->gameObject());
  Tap(panel->ToggleClockwise->gameObject());
  EXPECT_FALSE(panel->isClockwise);
  // The squares cover cells 1 to 3 and 4 to 6 on both axes, so they do not collide and both are
  // stored.
  Tap(CellButton(5, 5)->gameObject());
  ASSERT_EQ(Board().listRotationSlot.size(), 2u);
  EXPECT_TRUE(Board().listRotationSlot[0].isClockwork);
  EXPECT_FALSE(Board().listRotationSlot[1].isClockwork);
  // Sprite 0 stands for clockwise and sprite 1 for the other way; the first square must keep its
  // own.
  EXPECT_EQ(CellButton(2, 2)->ImageRotation->sprite, CellButton(2, 2)->SpriteRotation[0]);
  EXPECT_EQ(CellButton(5, 5)->ImageRotation->sprite, CellButton(5, 5)->SpriteRotation[1]);
}

TEST_F(RotationAreaTest, ASquareTheLevelRefusesIsNotShownAsPlaced) {
  // Added straight to the level, so the overlay does not know of it yet. It covers cells 3 to 5,
  // which the 2 x 2 at point (4, 4) would overlap.
  ASSERT_TRUE(Board().AddRotationSlot(false, 4, 4, 3, true));
  Size(2);
  Tap(GridButton(4, 4)->gameObject());  // the level has a square centred there
  EXPECT_FALSE(GridButton(4, 4)->IsSelected);
  EXPECT_EQ(Board().listRotationSlot.size(), 1u);
  overlay->ShowFromMapData();
  // Placed squares are shown whatever size is chosen; the panel is still at size 2 here.
  EXPECT_TRUE(CellButton(4, 4)->IsSelected);
  panel->gameObject()->SetActive(false);
  // Closing the panel also overrides the rule that a placed square can be tapped to remove it.
  EXPECT_FALSE(CellButton(4, 4)->Usable());
  EXPECT_TRUE(CellButton(4, 4)->RectTSelectedGroup->ActiveSelf());  // the outline stays
}

}  // namespace
