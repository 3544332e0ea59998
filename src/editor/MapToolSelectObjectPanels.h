#pragma once
// Builds the editor's palette panels from the key table: one panel per tab
// that edits cells (cells, directions, chips, obstacles, rescue figures),
// each with its row of items, its selection marker and its side lists. The
// panels start hidden; the tab host shows one at a time.
#include <map>

#include "editor/MapToolMainMenu.h"
#include "editor/MapToolSelectObject.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
}

struct MapToolSelectObjectPanels {
  // `parent`: a UI element; the panels fill `size` at its centre.
  static MapToolSelectObjectPanels Build(engine::GameObject* parent, engine::Vec2 size, MapToolSelectObjectHost* host);
  // The rescue-figure palette in one row across `holder` (a UI element `area` in size).
  static MapToolSelectObjectRescueBear* BuildRescueList(engine::GameObject* holder, engine::Vec2 area,
                                                        MapToolSelectObjectHost* host);

  std::map<MapToolMainMenu::MenuType, engine::GameObject*> panels;
  MapToolSelectObjectTabSlot* slot = nullptr;
  MapToolSelectObjectTabDirection* direction = nullptr;
  MapToolSelectObject* block = nullptr;
  MapToolSelectObjectObstacle* obstacle = nullptr;
  MapToolSelectObjectRescueBear* collect = nullptr;
  // The widest item; narrower panels fit nine items a row.
  static constexpr float kItemSize = 64;
};
