#pragma once
// The moving-area panel: direction, distance and size of the next area to
// place on the moving overlay. Open, it works out the usable buttons again
// at every change; closed, the overlay's buttons are disabled.
#include <array>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/Component.h"
#include "engine/Dropdown.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "level/MovingDirection.h"

class MapToolMovingButtonBoard;

// A direction's name ("Right", "Up", "Left", "Down", "None") and back;
// nothing for any other name.
const char* MovingDirectionName(MovingDirection direction);
std::optional<MovingDirection> MovingDirectionFromName(std::string_view name);
// The cell offset of a move of `distance` cells; (0, 0) for None.
std::pair<int, int> MovingOffset(MovingDirection direction, int distance);

class MapToolMainMenuSlotSubMenuMoving : public engine::Component {
 public:
  static constexpr int kMaxDistance = 8;

  MovingDirection direction = MovingDirection::Right;
  int movingCount = 2;
  int sizeWidth = 2;
  int sizeHeight = 2;
  std::array<engine::WeakRef<engine::Toggle>, 4> ToggleDirection;
  engine::WeakRef<engine::Slider> SliderMovingCount;
  engine::WeakRef<engine::Text> TextMovingCount;
  engine::WeakRef<engine::Dropdown> DropdownSizeWidth;
  engine::WeakRef<engine::Slider> SliderSizeWidth;
  engine::WeakRef<engine::Dropdown> DropdownSizeHeight;
  engine::WeakRef<engine::Slider> SliderSizeHeight;
  engine::WeakRef<MapToolMovingButtonBoard> board;

  static MapToolMainMenuSlotSubMenuMoving* Create(engine::GameObject* parent, engine::Vec2 at,
                                                   MapToolMovingButtonBoard* board);

  void Start() override { ShowValues(); }
  // The pickers show the panel's values.
  void ShowValues();
  void OnEnable() override { Refresh(); }
  void OnDisable() override;
  void Refresh();
  void OnChangedDirection(int index);
  void OnSliderMovingCount(float value);
  void OnChangedDropdownSizeWidth(int index);
  void OnSliderSizeWidth(float value);
  void OnChangedDropdownSizeHeight(int index);
  void OnSliderSizeHeight(float value);
};
