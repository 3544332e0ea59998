#pragma once
// The moving-area overlay of the editor's board: one button per cell. While
// the moving panel is open only the buttons where an area with the panel's
// parameters fits are usable (their picture enabled); a click places an
// area there, or removes the one that starts there.
#include <array>
#include <functional>
#include <map>

#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "level/BoardPosition.h"
#include "level/MovingDirection.h"

class MapToolMainMenuSlotSubMenuMoving;
class MapToolMovingButtonBoard;

// The overlays' geometry: 9 by 9 cells of 50 units, x from the left and y
// from the bottom, centred on the overlay's object.
struct MapToolBoardGeometry {
  static constexpr int BOARD_MAX_ROW = 9;
  static constexpr int BOARD_MAX_COL = 9;
  static constexpr float kCell = 50;
  static engine::Vec2 CellCentre(int x, int y) { return {kCell * (x - 4), kCell * (y - 4)}; }
  // Grid point (x, y) is the lower-left corner of cell (x, y).
  static engine::Vec2 GridPoint(int x, int y) { return {kCell * (x - 4.5f), kCell * (y - 4.5f)}; }
  static bool OnBoard(int x, int y) { return x >= 0 && x < BOARD_MAX_COL && y >= 0 && y < BOARD_MAX_ROW; }
};

// What the buttons of both overlays share: the cell or point, the placed
// area's size, the button's own picture (usable while enabled) and the
// placed area's group, which stays visible while the picture is off.
class MapToolAreaButton : public engine::Component {
 public:
  int posX = 0;
  int posY = 0;
  bool IsSelected = false;
  int SizeWidth = 0;
  int SizeHeight = 0;
  engine::WeakRef<engine::Image> image;
  engine::WeakRef<engine::GameObject> RectTSelectedGroup;

  bool Usable() const {
    const engine::Image* picture = image.Get();
    return picture != nullptr && picture->Enabled();
  }
  void SetUsable(bool usable) {
    if (engine::Image* picture = image.Get()) picture->SetEnabled(usable);
  }
  void Deselect() {
    IsSelected = false;
    if (engine::GameObject* group = RectTSelectedGroup.Get()) group->SetActive(false);
  }
};

class MapToolMovingButton : public MapToolAreaButton {
 public:
  engine::WeakRef<engine::GameObject> SelectedBackPanel;
  engine::WeakRef<engine::GameObject> RectTDirectionGroup;
  std::array<engine::WeakRef<engine::GameObject>, 4> ImageDirection;
  std::array<engine::Vec2, 4> orgDirectionSizeDelta{};  // each arrow's own size, taken when built
  engine::WeakRef<MapToolMovingButtonBoard> board;

  void OnClickButton();
  void Select(int movingDirection, int sizeWidth, int sizeHeight, int moveCount);
};

class MapToolMovingButtonBoard : public engine::Component {
 public:
  std::map<BoardPosition, engine::WeakRef<MapToolMovingButton>> dicCellMovingButton;
  engine::WeakRef<MapToolMainMenuSlotSubMenuMoving> slotMovingMenu;
  // The controller's ToggleShowMovingLayer; shows this overlay when unset.
  std::function<void(bool)> toggleShowMovingLayer;

  // The overlay with its 81 buttons (in rows from y 0) under `parent`.
  static MapToolMovingButtonBoard* Create(engine::GameObject* parent, engine::Vec2 at);

  void InitMovingButton();
  void HideMovingButton();
  void ShowEnableMovingButton();
  void OnSelectMovingSlot(MapToolMovingButton* button);
  // The view rebuild: every button deselected, then the model's areas shown.
  void ShowFromMapData();
  MapToolMovingButton* Button(int x, int y) const;
};
