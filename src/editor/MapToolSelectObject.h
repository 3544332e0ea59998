#pragma once
// The editor's palettes: rows of pictures, each named after the palette key
// it selects. A click makes the item's key the editor's selected key for the
// palette's tab; some palettes open or close the side list of the chosen
// item. With left Shift (obstacle search) or left Control (drop search)
// held, a click opens the block search page for the item instead.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "editor/MapToolMainMenu.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
class InputField;
class Text;
}

// What the palettes ask of the editor's controller.
class MapToolSelectObjectHost {
 public:
  virtual ~MapToolSelectObjectHost() = default;
  virtual void OnSelectItem(MapToolMainMenu::MenuType selectMenu, const std::string& spriteKeyName) = 0;
  virtual void OnSelectItem(MapToolMainMenu::MenuType selectMenu, engine::GameObject* selectObject) = 0;
  virtual std::string SelectedSpriteKey() const = 0;
  virtual void SetSelectedSpriteKey(const std::string& key) = 0;
  // The rotation panel works out which of its buttons can be used.
  virtual void ShowEnableRotationButton() {}
  // The obstacle palette's two inputs: what a pastry bag placed next gets.
  virtual void SetPastryBagParams(int turnCount, int numCount) { (void)turnCount, (void)numCount; }
};

class MapToolSelectObject : public engine::Component {
 public:
  using MenuType = MapToolMainMenu::MenuType;

  MapToolSelectObjectHost* host = nullptr;
  engine::WeakRef<engine::GameObject> layoutGroup;        // holds the items
  MenuType menuType = MenuType::Slot;
  engine::WeakRef<engine::GameObject> ObjSelectedObject;  // the selection marker
  engine::WeakRef<engine::GameObject> selectedItem;       // the last clicked item

  void Start() override { SetUp(); }
  void OnEnable() override { OnShow(); }

  // A click on one of the items.
  void OnPointerClick(engine::GameObject* item);
  virtual void SelectItem(engine::GameObject* item);

  // The search page's address for an item ("obs" or "drop"): the search
  // server of the settings (BlockSearchServerURL, https only), the page,
  // and the item's name up to its first "." as the block type. Nothing when
  // the setting is empty or not an https address.
  static std::optional<std::string> BlockSearchAddress(const std::string& searchType, const std::string& itemName);

 protected:
  virtual void SetUp();
  virtual void OnShow();
  // Shows `panel` exactly when `key` is its own key and it is not shown
  // already: the same item twice closes its list, any other item too.
  static void ToggleList(engine::GameObject* panel, const std::string& ownKey, const std::string& key);
  static void ShowWhen(engine::GameObject* panel, bool shown);
};

// Obstacles: cements, number chocolates and drinks open side lists, and the
// pastry bag its two parameters.
class MapToolSelectObjectObstacle : public MapToolSelectObject {
 public:
  std::array<engine::WeakRef<engine::InputField>, 2> InputFieldParams;
  engine::WeakRef<engine::GameObject> ListCement;
  engine::WeakRef<engine::GameObject> ListNumberChocolate;
  engine::WeakRef<engine::GameObject> ListSpriteDrink;
  engine::WeakRef<engine::GameObject> MapToolSubParamList;
  std::array<engine::WeakRef<engine::Text>, 2> TextTitleParams;

  void SelectItem(engine::GameObject* item) override;
  void SetSubList(const std::string& obsKey);
  // The inputs were edited: the next pastry bag takes their values.
  void OnParamsChanged();

 protected:
  void OnShow() override;
};

// Rescue figures: the badge shows the common figure, painting uses the sized key.
class MapToolSelectObjectRescueBear : public MapToolSelectObject {
 public:
  void SelectItem(engine::GameObject* item) override;
};

// Directions, generators, rails, tunnels, ribbons and yarn.
class MapToolSelectObjectTabDirection : public MapToolSelectObject {
 public:
  engine::WeakRef<engine::GameObject> generatorMenu;
  engine::WeakRef<engine::GameObject> generatorSpecialMenu;
  std::vector<engine::WeakRef<engine::GameObject>> ImageDropIcons;  // the drop-direction items
  engine::WeakRef<engine::GameObject> ObjListRail;
  engine::WeakRef<engine::GameObject> ObjListRibbon;
  engine::WeakRef<engine::GameObject> ObjListTunnel;
  engine::WeakRef<engine::GameObject> ObjListYarn;

  void SelectItem(engine::GameObject* item) override;
  // The lock toggle of drop item `dropLockIndex` changed: a selected item is
  // selected again, so its key gains or loses the lock.
  void OnValueChangedDropLock(int dropLockIndex);

 protected:
  void OnShow() override;

 private:
  std::array<std::pair<engine::GameObject*, const char*>, 6> Panels() const;
};

// Cells, and the two items that open the moving and rotation panels.
class MapToolSelectObjectTabSlot : public MapToolSelectObject {
 public:
  enum class SubMenuType : int { None = 0, Rotation = 1, Moving = 2 };

  SubMenuType CurrentSubMenuType = SubMenuType::None;
  std::vector<engine::WeakRef<engine::GameObject>> listSubMenuPanels;
  engine::WeakRef<engine::GameObject> ObjSubMenuItemMoving;
  engine::WeakRef<engine::GameObject> ObjSubMenuItemRotation;
  engine::WeakRef<engine::GameObject> ObjSubMenuPanelMoving;
  engine::WeakRef<engine::GameObject> ObjSubMenuPanelRotation;

  void SelectItem(engine::GameObject* item) override;
  void SetSubMenu(SubMenuType type);

 protected:
  void SetUp() override;
  void OnShow() override;
};

// The side lists: plain palettes.
class MapToolSelectObjectSubMenuCement : public MapToolSelectObject {};
class MapToolSelectObjectSubMenuNumberChocolate : public MapToolSelectObject {};
class MapToolSelectObjectSubMenuSpriteDrink : public MapToolSelectObject {};
class MapToolSelectObjectSubMenuRail : public MapToolSelectObject {};
class MapToolSelectObjectSubMenuTunnel : public MapToolSelectObject {};
class MapToolSelectObjectSubMenuRibbon : public MapToolSelectObject {};
