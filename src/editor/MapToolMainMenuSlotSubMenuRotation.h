#pragma once
// The rotation-area panel: size and turning direction of the next square
// to place on the rotation overlay. Open, it works out the usable buttons
// at every size change; closed, the overlay's buttons are disabled.
#include "engine/Component.h"
#include "engine/Dropdown.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Slider.h"
#include "engine/Toggle.h"

class MapToolRotationButtonBoard;

class MapToolMainMenuSlotSubMenuRotation : public engine::Component {
 public:
  static constexpr int kMinSize = 2;
  static constexpr int kMaxSize = 9;

  bool isClockwise = true;
  int size = 2;
  engine::WeakRef<engine::Toggle> ToggleClockwise;
  engine::WeakRef<engine::Dropdown> DropdownSizeWidth;
  engine::WeakRef<engine::Slider> SliderSizeWidth;
  engine::WeakRef<MapToolRotationButtonBoard> board;

  static MapToolMainMenuSlotSubMenuRotation* Create(engine::GameObject* parent, engine::Vec2 at,
                                                     MapToolRotationButtonBoard* board);

  void Start() override { ShowValues(); }
  void ShowValues();
  void OnEnable() override { Refresh(); }
  void OnDisable() override;
  void Refresh();
  void OnChangedDirection(bool changed);
  void OnChangedDropdownSizeWidth(int index);
  void OnSliderSizeWidth(float value);
};
