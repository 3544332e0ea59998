#pragma once
// Puts the level-setting panels into the editor's palette tabs: the colour
// drop, the mode (its weights and its settings side by side) and the goals,
// with their calls into the editor's controller; and the generator panels
// and the area overlays of the cell palettes.
namespace engine {
class GameObject;
}
class MapToolManager;
struct MapToolSelectObjectPanels;

class MapToolPanelsSetUp {
 public:
  static void Build(engine::GameObject* dropTab, engine::GameObject* modeTab, engine::GameObject* collectTab,
                    MapToolManager* manager);
  // The generator panels in the direction palette (shown with the generator
  // keys), the moving and rotation panels in the cell palette's area panels
  // and their overlays over the board, whose cells are `cellSize` across.
  static void BuildCellTools(const MapToolSelectObjectPanels& palettes, engine::GameObject* boardParent,
                             float cellSize, MapToolManager* manager);
};
