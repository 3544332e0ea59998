#pragma once
// The editor's controller with its cell board and palettes on a 1900 x 900
// desktop canvas (the board on the left, the palettes on the right) over a
// fresh level, driven by mouse presses and drags through the event system.
#include <string>

#include "editor/MapToolManager.h"
#include "editor/MapToolSelectObjectPanels.h"
#include "editor/MapToolSlotBoard.h"
#include "engine/EventTrigger.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/UiTestSupport.h"
#include "level/MapBoardData.h"
#include "level/MapData.h"
#include "ui/SceneMapTool.h"

class EditorTest : public UiFixture {
 protected:
  using MenuType = MapToolMainMenu::MenuType;
  static constexpr engine::Vec2 kBoardCentre{500, 450};
  static constexpr engine::Vec2 kPaletteSize{900, 860};

  void SetUp() override {
    UiFixture::SetUp();
    engine::Screen::SetSize(SceneMapTool::kCanvasWidth, SceneMapTool::kCanvasHeight);
    engine::Screen::SetCanvasSize(SceneMapTool::kCanvasWidth, SceneMapTool::kCanvasHeight);
    canvas = Overlay("canvas")->gameObject();
    manager = engine::GameObject::Create("MapToolManager")->AddComponent<MapToolManager>();
    manager->TextMessageLog = engine::GameObject::Create("MessageLog", canvas)->AddComponent<engine::Text>();
    MapData::main = std::make_unique<MapData>();
    engine::GameObject* root = Element("Board", canvas, kBoardCentre - engine::Vec2{950, 450},
                                       {MapToolSlot::kCellSize * 9, MapToolSlot::kCellSize * 9});
    manager->BuildBoard(root);
    engine::GameObject* area = Element("Palettes", canvas, {480, 0}, kPaletteSize);
    palettes = manager->BuildPalettes(area, kPaletteSize);
    manager->ResetCurrentBoardData();
    board = MapToolManager::ShownBoard();
    grid = manager->CellBoard();
    engine::Engine::Step();
  }

  // Screen point of a cell's centre (bottom-left origin, y up as on the board).
  static engine::Vec2 At(int x, int y) {
    return kBoardCentre + engine::Vec2{(x - 4) * MapToolSlot::kCellSize, (y - 4) * MapToolSlot::kCellSize};
  }
  void Select(MenuType t, const std::string& k) {
    manager->SelectedMenuType = t;
    manager->SelectedSpriteKey = k;
  }
  // A left press and release on a cell.
  void Paint(int x, int y) {
    Down(At(x, y));
    Up(At(x, y));
  }
  void Paint(MenuType t, const std::string& k, int x, int y) {
    Select(t, k);
    Paint(x, y);
  }
  void RightClick(int x, int y) {
    engine::Input::QueueMouseButton(1, true, At(x, y));
    engine::Engine::Step();
    engine::Input::QueueMouseButton(1, false, At(x, y));
    engine::Engine::Step();
  }
  // The editor's message line; ClearMessage before an edit to see its own.
  std::string Message() const { return manager->TextMessageLog.Get()->text; }
  void ClearMessage() { manager->TextMessageLog.Get()->text.clear(); }

  // The palette panel of a tab, alone on show.
  void Show(MenuType tab) {
    for (auto& [t, panel] : palettes.panels) panel->SetActive(t == tab);
    engine::Engine::Step();
  }
  // The item of a key in a tab's panel (its row or a side list).
  engine::GameObject* ItemOf(MenuType tab, const std::string& name) {
    for (auto* trigger : palettes.panels.at(tab)->GetComponentsInChildren<engine::EventTrigger>(true)) {
      if (trigger->gameObject()->Name() == name) return trigger->gameObject();
    }
    return nullptr;
  }
  void ClickItem(MenuType tab, const std::string& name) {
    engine::GameObject* item = ItemOf(tab, name);
    ASSERT_NE(item, nullptr) << name;
    ASSERT_TRUE(item->ActiveInHierarchy()) << name;
    Click(engine::RectTransform::Of(item)->RootCanvas()->WorldToScreen(item->Position()));
  }

  engine::GameObject* canvas = nullptr;
  MapToolManager* manager = nullptr;
  MapBoardData* board = nullptr;
  MapToolSlotBoard* grid = nullptr;
  MapToolSelectObjectPanels palettes;
};
