/*
 * Drives the editor panels by taps, keys and typed text, then sends the resulting level through a
 * full save and load. The panels write into MapData::main, LevelRowMaker turns that into a level
 * row and a map row, and a second MapData is built from a catalogue holding just those rows.
 * Comparing the two shows whether an edit is lost on the way. Each group of panels is created,
 * given a frame, used and, apart from the last, hidden before the next one.
 */
#include <gtest/gtest.h>

#include "EditorPanelFixture.h"
#include "editor/MapToolGeneratorMenu.h"
#include "editor/MapToolGeneratorSpecialMenu.h"
#include "editor/MapToolMainMenuCollect.h"
#include "editor/MapToolMainMenuMode.h"
#include "editor/MapToolMainMenuSlotSubMenuMoving.h"
#include "editor/MapToolMainMenuSlotSubMenuRotation.h"
#include "editor/MapToolMovingButton.h"
#include "editor/MapToolRotationButton.h"
#include "level/LevelCatalogue.h"
#include "level/LevelRowMaker.h"

namespace {

class PanelSaveTest : public EditorPanelTest {};

// What the panels write, the level writer saves and the level reader reads
// back as it was.
TEST_F(PanelSaveTest, GeneratorsAreasAndModeSetInThePanelsSaveAndReadBackTheSame) {
  // A reference, not a copy: edits made through the panels show up in this object, which is later
  // written out and compared.
  MapData& level = *MapData::main;
  level.gid = 5;
  level.target = GoalTarget::BringDown;
  MapBoardData& board = Board();

  // One panel open at a time, as the editor's menus show them.
  MapToolGeneratorMenu* normal = MapToolGeneratorMenu::Create(canvas, {-300, 0});
  MapToolGeneratorSpecialMenu* special = MapToolGeneratorSpecialMenu::Create(canvas, {300, 0});
  engine::Engine::Step();

  // A plain generator with two scripted chips and a special one with two weights.
  const BoardPosition plainCell(3, 8), specialCell(6, 8);
  // The board data and the panel's numbering are told of the cell separately. It is the first cell
  // in either panel, so its row is fetched as Row(1).
  board.AddGeneratorDropList(plainCell);
  board.AddGeneratorSpecialDropList(specialCell);
  normal->numbering.AddGeneratorList(plainCell);
  special->numbering.AddGeneratorList(specialCell);
  engine::Engine::Step();
  auto* plainRow = dynamic_cast<GeneratorDropList*>(normal->Row(1));
  // Tapping a frame picks the slot that the next choice fills: slot 0 takes N2V from the list,
  // slot 3 takes the 5 key. The slots between stay untouched and must read back as random.
  Tap(plainRow->ImageFrames[0]->gameObject());
  Tap(Find(normal->ObjBlockListContent.Get(), "N2V"));
  Tap(plainRow->ImageFrames[3]->gameObject());
  Key(engine::KeyCode::Alpha5);
  auto* specialRow = dynamic_cast<GeneratorSpecialDropList*>(special->Row(1));
  TypeInto(specialRow->dicItems.at("N1B")->input.Get(), "70");
  TypeInto(specialRow->dicItems.at("N0L")->input.Get(), "30");
  // Hidden first because the next two panels are created at the same places, (-300, 0) and (300,
  // 0).
  normal->gameObject()->SetActive(false);
  special->gameObject()->SetActive(false);

  // A moving area of 2 x 3 sliding down by two.
  MapToolMovingButtonBoard* moving = MapToolMovingButtonBoard::Create(canvas, {-300, 0});
  MapToolMainMenuSlotSubMenuMoving* movingPanel = MapToolMainMenuSlotSubMenuMoving::Create(canvas, {300, 0}, moving);
  engine::Engine::Step();
  Tap(movingPanel->ToggleDirection[static_cast<int>(MovingDirection::Down)]->gameObject());
  // The value is an option index, not a size: index 2 gives the height of 3 found in the saved
  // text. Width and distance are not set by this test.
  movingPanel->DropdownSizeHeight->SetValue(2);
  Tap(moving->Button(1, 7)->gameObject());
  ASSERT_EQ(board.listMovingSlot.size(), 1u);
  movingPanel->gameObject()->SetActive(false);
  moving->gameObject()->SetActive(false);

  // A rotation square of 3 turning the other way, on the same board view.
  MapToolRotationButtonBoard* rotation = MapToolRotationButtonBoard::Create(canvas, {-300, 0});
  MapToolMainMenuSlotSubMenuRotation* rotationPanel =
      MapToolMainMenuSlotSubMenuRotation::Create(canvas, {300, 0}, rotation);
  engine::Engine::Step();
  // Again an option index, but here index 1 already means a square of 3.
  rotationPanel->DropdownSizeWidth->SetValue(1);
  Tap(rotationPanel->ToggleClockwise->gameObject());
  Tap(rotation->Button(ButtonPositionType::Cell, 6, 3)->gameObject());
  ASSERT_EQ(board.listRotationSlot.size(), 1u);
  rotationPanel->gameObject()->SetActive(false);
  rotation->gameObject()->SetActive(false);

  // The bring-down mode: its weights, its keep-show count and the goal.
  MapToolMainMenuMode* weights = MapToolMainMenuMode::CreateWeights(canvas, {-600, 0});
  MapToolMainMenuMode* params = MapToolMainMenuMode::CreateParams(canvas, {0, 0});
  MapToolMainMenuCollect* goals = MapToolMainMenuCollect::Create(canvas, {600, 0});
  engine::Engine::Step();
  Retype(weights->bringDown.Inputs[0].Get(), "50");
  Retype(weights->bringDown.Inputs[1].Get(), "30");
  Retype(weights->bringDown.Inputs[2].Get(), "20");
  Retype(params->InputFieldBringDownKeepShowObject.Get(), "4");
  Tap(goals->ToggleCollectBlocks[0]->gameObject());
  Tap(Find(goals->ObjListSelectCollectBlock.Get(), "N0D"));
  Retype(goals->InputCollectCount[0].Get(), "6");
  // The bring-down cells are set straight on the board, not through a panel.
  board.bringDownGenerator.At(4, 8) = true;
  board.bringDownGoal.At(4, 0) = true;

  const PacketGameLevelData levelRow = LevelRowMaker::LevelRow(level);
  // The level id, number and target must match those of the MapRow call after loading, or the two
  // rows could not be equal.
  const PacketGameMapData mapRow = LevelRowMaker::MapRow(level.gid, 1, level.target, board);
  LevelCatalogue catalogue;
  // An empty result means the pair was accepted; without that there is no level to read back, so
  // the test stops here.
  ASSERT_FALSE(LevelRowMaker::InstallLevelPair(catalogue, {levelRow}, {mapRow}).has_value());
  const MapData back(catalogue, level.gid);

  // Writing the loaded level again must give the same row. A value dropped while writing would be
  // missing from both rows, which is why single fields are also checked against the numbers
  // entered above.
  EXPECT_EQ(LevelRowMaker::LevelRow(back), levelRow);
  EXPECT_EQ(back.dropBringDownProb, (std::array<int, 3>{50, 30, 20}));
  EXPECT_EQ(back.keepShowBringDownObjectCount, 4);
  EXPECT_EQ(back.collectBlocks[0], MapDataCollectBlock("N0D", 6));
  ASSERT_EQ(back.SubMapCount(), 1);
  const MapBoardData& read = *back.listBoardData[0];
  EXPECT_EQ(LevelRowMaker::MapRow(back.gid, 1, back.target, read), mapRow);
  EXPECT_EQ(read.dicGeneratorDropBlock, board.dicGeneratorDropBlock);
  const MapDataGeneratorDrop& plain = read.dicGeneratorDropBlock.at(plainCell);
  EXPECT_EQ(plain.dropBlocks[0], MapDataDropBlock(ChipType::VBomb, 2));
  EXPECT_EQ(plain.dropBlocks[3], MapDataDropBlock(ChipType::SimpleChip, 5));
  EXPECT_TRUE(plain.dropBlocks[1].IsRandom());
  const MapDataGeneratorSpecialDrop& roulette = read.dicGeneratorSpecialDropBlock.at(specialCell);
  // The weights typed for N1B and N0L sit at places 18 and 25 of the special generator's list.
  EXPECT_EQ(roulette.dropBlocks[18].prob, 70);
  EXPECT_EQ(roulette.dropBlocks[25].prob, 30);
  EXPECT_EQ(roulette.dropBlocks, board.dicGeneratorSpecialDropBlock.at(specialCell).dropBlocks);
  ASSERT_EQ(read.listMovingSlot.size(), 1u);
  // Start cell (1, 7), end cell (1, 5) two rows down, then width 2 and height 3.
  EXPECT_EQ(read.listMovingSlot[0].GetJsonFormat(), "1715:23");
  ASSERT_EQ(read.listRotationSlot.size(), 1u);
  // Cell (6, 3), size 3, then the letter for the turning direction.
  EXPECT_EQ(read.listRotationSlot[0].GetJsonFormat(), "63:3R");
}

}  // namespace
