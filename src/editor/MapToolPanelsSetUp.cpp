/*
 * Builds the editor's setting panels and cell tools and connects them to the manager through
 * callbacks. Control runs both ways: a panel reaches the manager through the functions assigned
 * here, and the manager reaches the panels through the entries added to onViewRebuilt, which bring
 * each panel or overlay back in line with the level. The callbacks hold weak references and look
 * them up on each call, so a destroyed panel or manager turns them into no-ops. Each call adds new
 * entries and removes none, so building twice would leave two sets.
 */
#include "editor/MapToolPanelsSetUp.h"

#include "editor/MapToolGeneratorMenu.h"
#include "editor/MapToolGeneratorSpecialMenu.h"
#include "editor/MapToolMainMenuCollect.h"
#include "editor/MapToolMainMenuDrop.h"
#include "editor/MapToolMainMenuMode.h"
#include "editor/MapToolMainMenuSlotSubMenuMoving.h"
#include "editor/MapToolMainMenuSlotSubMenuRotation.h"
#include "editor/MapToolManager.h"
#include "editor/MapToolMovingButton.h"
#include "editor/MapToolRotationButton.h"
#include "editor/MapToolSelectObject.h"
#include "editor/MapToolSelectObjectPanels.h"
#include "editor/MapToolSlotBoard.h"
#include "editor/MapToolTopMenu.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"

void MapToolPanelsSetUp::Build(engine::GameObject* dropTab, engine::GameObject* modeTab,
                               engine::GameObject* collectTab, MapToolManager* manager) {
  // The panels' callbacks may outlive the manager, so they capture this weak reference and not the
  // raw pointer. The manager itself must not be null here, as it is used directly below.
  const engine::WeakRef<MapToolManager> editor = manager;
  if (dropTab != nullptr) {
    const engine::WeakRef<MapToolMainMenuDrop> drop = MapToolMainMenuDrop::Create(dropTab, {0, 100});
    manager->onViewRebuilt.push_back([drop] {
      if (MapToolMainMenuDrop* d = drop.Get()) d->Refresh();
    });
  }
  if (modeTab != nullptr) {
    // Two panels in a tab made for one: each at a little over half its size.
    constexpr float kScale = 0.7f;
    MapToolMainMenuMode* weights = MapToolMainMenuMode::CreateWeights(modeTab, {-150, 40});
    weights->gameObject()->SetLocalScale({kScale, kScale, 1});
    MapToolMainMenuMode* params = MapToolMainMenuMode::CreateParams(modeTab, {150, 120});
    params->gameObject()->SetLocalScale({kScale, kScale, 1});
    // Both sub-level pickers share this callback, so a change in either one has the manager reset
    // the current board data.
    auto rebuild = [editor] {
      if (MapToolManager* m = editor.Get()) m->ResetCurrentBoardData();
    };
    for (MapToolSubLevelPicker* picker : {&params->subLevel, &params->subLevelDigging}) {
      picker->resetCurrentBoardData = rebuild;
    }
    const engine::WeakRef<MapToolMainMenuMode> shownWeights = weights, shownParams = params;
    // The weights and the params are two separate panels of the same class, so each is looked up
    // and refreshed on its own and one can be gone without stopping the other.
    manager->onViewRebuilt.push_back([shownWeights, shownParams] {
      if (MapToolMainMenuMode* w = shownWeights.Get()) w->Refresh();
      if (MapToolMainMenuMode* p = shownParams.Get()) p->Refresh();
    });
  }
  if (collectTab != nullptr) {
    MapToolMainMenuCollect* goals = MapToolMainMenuCollect::Create(collectTab, {0, -20});
    // The top menu is looked up when the goals change and not captured now, so it may be set or
    // replaced after this panel is built.
    goals->refreshTopMenuCollect = [editor] {
      if (MapToolManager* m = editor.Get(); m != nullptr && m->topMenu != nullptr) m->topMenu->RefreshCollect();
    };
    goals->showRescueBearLayer = [editor](bool on) {
      if (MapToolManager* m = editor.Get()) m->ToggleShowRescueBearLayer(on);
    };
    // The rescue list is built inside the goals panel's own holder and takes its size from that
    // holder's rectangle.
    if (engine::GameObject* rescue = goals->ObjListSelectRescueBear.Get()) {
      MapToolSelectObjectPanels::BuildRescueList(rescue, engine::RectTransform::Of(rescue)->SizeDelta(),
                                                 manager->PalettesHost());
    }
    const engine::WeakRef<MapToolMainMenuCollect> shown = goals;
    manager->onViewRebuilt.push_back([shown] {
      if (MapToolMainMenuCollect* g = shown.Get()) g->Refresh();
    });
  }
}

void MapToolPanelsSetUp::BuildCellTools(const MapToolSelectObjectPanels& palettes, engine::GameObject* boardParent,
                                        float cellSize, MapToolManager* manager) {
  const engine::WeakRef<MapToolManager> editor = manager;
  if (palettes.direction != nullptr) {
    // Each generator panel at a little over half its size, under the palette's items.
    constexpr float kScale = 0.62f;
    engine::GameObject* tab = palettes.direction->gameObject();
    MapToolGeneratorMenu* normal = MapToolGeneratorMenu::Create(tab, {0, -110});
    MapToolGeneratorSpecialMenu* special = MapToolGeneratorSpecialMenu::Create(tab, {0, -110});
    const engine::WeakRef<MapToolGeneratorMenu> shownNormal = normal;
    const engine::WeakRef<MapToolGeneratorSpecialMenu> shownSpecial = special;
    // The casts give both panels one pointer type, which the braced list needs, so the shared
    // set-up is written once.
    for (MapToolGeneratorPanel* panel : {static_cast<MapToolGeneratorPanel*>(normal), static_cast<MapToolGeneratorPanel*>(special)}) {
      // The cell board owns the number labels; the board draws the numbers from its own lists.
      panel->numbering.colourNumber = [editor](BoardPosition p, engine::Color colour) {
        // Both the manager and its cell board can be absent when a number is coloured, and the
        // call then does nothing.
        if (MapToolSlotBoard* cells = editor.Get() != nullptr ? editor.Get()->CellBoard() : nullptr) {
          cells->ColourGeneratorNumber(p, colour);
        }
      };
      panel->gameObject()->SetLocalScale({kScale, kScale, 1});
      // Both panels start hidden at the same spot, so showing the two at once would lay one over
      // the other.
      panel->gameObject()->SetActive(false);
    }
    // The palette gets the panels' objects here, so it can show and hide them itself.
    palettes.direction->generatorMenu = normal->gameObject();
    palettes.direction->generatorSpecialMenu = special->gameObject();
    // The board numbers its generators; the rows follow its lists.
    manager->onViewRebuilt.push_back([editor, shownNormal, shownSpecial] {
      MapToolManager* m = editor.Get();
      const MapToolSlotBoard* cells = m != nullptr ? m->CellBoard() : nullptr;
      // Without a cell board there are no lists to compare with, so the rows stay as they are.
      if (cells == nullptr) return;
      // The rows are rebuilt only when their list differs from the board's, so a view rebuild that
      // leaves the generators alone keeps the present rows.
      if (MapToolGeneratorMenu* n = shownNormal.Get(); n != nullptr && n->numbering.listGeneratorSlot != cells->GeneratorList()) {
        n->numbering.RebuildFrom(cells->GeneratorList());
      }
      if (MapToolGeneratorSpecialMenu* g = shownSpecial.Get();
          g != nullptr && g->numbering.listGeneratorSlot != cells->GeneratorSpecialList()) {
        g->numbering.RebuildFrom(cells->GeneratorSpecialList());
      }
    });
  }
  // The overlays need both the cell palette and a parent. The generator panels above are already
  // in place by now and don't depend on either.
  if (palettes.slot == nullptr || boardParent == nullptr) return;
  // The overlays lie over the cells: their 50-unit cells scaled to the board's.
  const float scale = cellSize / MapToolBoardGeometry::kCell;
  // The overlays come before their panels because each panel's Create takes its overlay.
  MapToolMovingButtonBoard* moving = MapToolMovingButtonBoard::Create(boardParent, {0, 0});
  MapToolRotationButtonBoard* rotation = MapToolRotationButtonBoard::Create(boardParent, {0, 0});
  // With cells 40 across the scale is 40 / 50 = 0.8, so the overlay's 450 units cover 360, the
  // width of nine such cells.
  moving->gameObject()->SetLocalScale({scale, scale, 1});
  rotation->gameObject()->SetLocalScale({scale, scale, 1});
  // The panels hang under the cell palette's area panels, which open with their items.
  constexpr float kPanelScale = 0.8f;
  // A missing holder leaves out only the panel. The overlay still exists and still shows the
  // level's areas.
  if (engine::GameObject* holder = palettes.slot->ObjSubMenuPanelMoving.Get()) {
    auto* panel = MapToolMainMenuSlotSubMenuMoving::Create(holder, {0, -150}, moving);
    panel->gameObject()->SetLocalScale({kPanelScale, kPanelScale, 1});
  }
  if (engine::GameObject* holder = palettes.slot->ObjSubMenuPanelRotation.Get()) {
    auto* panel = MapToolMainMenuSlotSubMenuRotation::Create(holder, {0, -110}, rotation);
    panel->gameObject()->SetLocalScale({kPanelScale, kPanelScale, 1});
  }
  const engine::WeakRef<MapToolMovingButtonBoard> shownMoving = moving;
  const engine::WeakRef<MapToolRotationButtonBoard> shownRotation = rotation;
  // The overlays are redrawn from the level's data on each view rebuild, so areas placed in the
  // level shown before don't linger.
  manager->onViewRebuilt.push_back([shownMoving, shownRotation] {
    if (MapToolMovingButtonBoard* b = shownMoving.Get()) b->ShowFromMapData();
    if (MapToolRotationButtonBoard* b = shownRotation.Get()) b->ShowFromMapData();
  });
}
