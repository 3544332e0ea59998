#include "editor/MapToolPanelsSetUp.h"

#include "editor/MapToolMainMenuCollect.h"
#include "editor/MapToolMainMenuDrop.h"
#include "editor/MapToolMainMenuMode.h"
#include "editor/MapToolManager.h"
#include "editor/MapToolTopMenu.h"
#include "engine/GameObject.h"

void MapToolPanelsSetUp::Build(engine::GameObject* dropTab, engine::GameObject* modeTab,
                               engine::GameObject* collectTab, MapToolManager* manager) {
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
    auto rebuild = [editor] {
      if (MapToolManager* m = editor.Get()) m->ResetCurrentBoardData();
    };
    for (MapToolSubLevelPicker* picker : {&params->subLevel, &params->subLevelDigging}) {
      picker->resetCurrentBoardData = rebuild;
    }
    const engine::WeakRef<MapToolMainMenuMode> shownWeights = weights, shownParams = params;
    manager->onViewRebuilt.push_back([shownWeights, shownParams] {
      if (MapToolMainMenuMode* w = shownWeights.Get()) w->Refresh();
      if (MapToolMainMenuMode* p = shownParams.Get()) p->Refresh();
    });
  }
  if (collectTab != nullptr) {
    MapToolMainMenuCollect* goals = MapToolMainMenuCollect::Create(collectTab, {0, -20});
    goals->refreshTopMenuCollect = [editor] {
      if (MapToolManager* m = editor.Get(); m != nullptr && m->topMenu != nullptr) m->topMenu->RefreshCollect();
    };
    goals->showRescueBearLayer = [editor](bool on) {
      if (MapToolManager* m = editor.Get()) m->ToggleShowRescueBearLayer(on);
    };
    const engine::WeakRef<MapToolMainMenuCollect> shown = goals;
    manager->onViewRebuilt.push_back([shown] {
      if (MapToolMainMenuCollect* g = shown.Get()) g->Refresh();
    });
  }
}
