#include <gtest/gtest.h>

#include "EditorPanelFixture.h"
#include "editor/MapToolMainMenuDrop.h"
#include "editor/MapToolMainMenuMode.h"
#include "editor/MapToolManager.h"
#include "editor/MapToolPanelWidgets.h"
#include "editor/MapToolPanelsSetUp.h"

namespace {

class PanelSetUpTest : public EditorPanelTest {};

// The panels in the editor's tabs follow the board's view rebuilds: a
// sub-board added in the mode tab is the one the colour-drop tab shows.
TEST_F(PanelSetUpTest, TheColourDropTabShowsTheSubBoardTheModeTabAdded) {
  auto* manager = engine::GameObject::Create("MapToolManager")->AddComponent<MapToolManager>();
  manager->BuildBoard(maptoolui::Box("BoardParent", canvas, {0, 400}, {100, 100}));
  engine::GameObject* dropTab = maptoolui::Box("PaletteDrop", canvas, {-450, 0}, {600, 620});
  engine::GameObject* modeTab = maptoolui::Box("PaletteMode", canvas, {300, 0}, {600, 620});
  MapToolPanelsSetUp::Build(dropTab, modeTab, nullptr, manager);
  engine::Engine::Step();
  Board().dropBlockProb = {10, 20, 30, 40, 0, 0};
  manager->ResetCurrentBoardData();
  auto* drop = dropTab->GetComponentInChildren<MapToolMainMenuDrop>();
  ASSERT_NE(drop, nullptr);
  EXPECT_EQ(drop->rows.Inputs[3]->GetText(), "40");

  engine::GameObject* road = Find(modeTab, "DropDownSubLevel");
  Tap(Find(road, "ButtonNew"));
  ASSERT_EQ(MapData::main->SubMapCount(), 2);
  EXPECT_EQ(MapData::main->currentBoardDataIndex, 1);
  EXPECT_EQ(drop->rows.Inputs[3]->GetText(), "25");  // a new sub-board's weights
  Tap(Find(road, "ButtonPrev"));
  EXPECT_EQ(drop->rows.Inputs[3]->GetText(), "40");
  // The digging picker shows the same sub-boards after the rebuild.
  auto* params = Find(modeTab, "MapToolMainMenuModeParam")->GetComponent<MapToolMainMenuMode>();
  EXPECT_EQ(params->subLevelDigging.dropdown->options.size(), 2u);
  EXPECT_EQ(params->subLevelDigging.dropdown->Value(), 0);
}

}  // namespace
