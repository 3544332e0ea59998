#pragma once
// The editor's palette tabs: one toggle per tab, each showing its palette
// panel. When the host first runs every palette is hidden and the first
// tab is switched on (its toggle shows its own palette).
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Toggle.h"

class MapToolMainMenu : public engine::Component {
 public:
  // The palette tabs; a selected palette key belongs to one of them.
  enum class MenuType : int { Drop = 0, Slot = 1, Direction = 2, Block = 3, Obstacle = 4, Mode = 5, Collect = 6 };

  engine::WeakRef<engine::Toggle> firstOnTabMenu;
  MenuType CurrentMenuType = MenuType::Drop;  // kept for the tab host's record; nothing reads it
  // The palette panels under the host.
  std::vector<engine::WeakRef<engine::GameObject>> palettes;

  void Start() override;
};
