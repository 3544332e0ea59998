#pragma once
// Puts the level-setting panels into the editor's palette tabs: the colour
// drop, the mode (its weights and its settings side by side) and the goals,
// with their calls into the editor's controller.
namespace engine {
class GameObject;
}
class MapToolManager;

class MapToolPanelsSetUp {
 public:
  static void Build(engine::GameObject* dropTab, engine::GameObject* modeTab, engine::GameObject* collectTab,
                    MapToolManager* manager);
};
