#pragma once
// The rotation-area overlay of the editor's board: a button per inner cell
// (odd sizes, centred on a cell) and per inner grid point (even sizes,
// centred on the corner of four cells). While the rotation panel is open
// only the buttons where a square of its size fits are usable.
#include <array>
#include <functional>
#include <map>
#include <string>

#include "editor/MapToolMovingButton.h"
#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "level/BoardPosition.h"

class MapToolMainMenuSlotSubMenuRotation;
class MapToolRotationButtonBoard;

enum class ButtonPositionType : int { Cell = 0, Grid = 1 };

class MapToolRotationButton : public MapToolAreaButton {
 public:
  ButtonPositionType positionType = ButtonPositionType::Cell;
  engine::WeakRef<engine::Image> ImageRotation;
  std::array<std::string, 2> SpriteRotation{"icon/clock", "icon/shuffle"};  // clockwise, the other way
  engine::WeakRef<MapToolRotationButtonBoard> board;

  void OnClickButton();
  void Select(int size, bool isRotationClockwise);
};

class MapToolRotationButtonBoard : public engine::Component {
 public:
  std::map<BoardPosition, engine::WeakRef<MapToolRotationButton>> dicCellRotationButton;
  std::map<BoardPosition, engine::WeakRef<MapToolRotationButton>> dicGridRotationButton;
  engine::WeakRef<engine::GameObject> BoardRotationInfoInCell;
  engine::WeakRef<engine::GameObject> BoardRotationInfoInGrid;
  engine::WeakRef<MapToolMainMenuSlotSubMenuRotation> slotRotationMenu;
  // The controller's ToggleShowRotationLayer; shows this overlay when unset.
  std::function<void(bool)> toggleShowRotationLayer;

  // The overlay with 49 cell buttons (x, y 1..7) and 64 grid buttons (1..8).
  static MapToolRotationButtonBoard* Create(engine::GameObject* parent, engine::Vec2 at);

  void InitRotationButton();
  void HideRotationButton();
  void ShowEnableRotationButton();
  void OnSelectRotationSlot(MapToolRotationButton* button);
  // The view rebuild: every button deselected, then the model's areas shown.
  void ShowFromMapData();
  MapToolRotationButton* Button(ButtonPositionType type, int x, int y) const;
};
