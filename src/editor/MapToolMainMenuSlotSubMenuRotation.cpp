/*
 * Keeps the size and turning direction of the next rotation area and has the linked overlay update
 * its buttons when the size changes. A dropdown and a slider show the same size; the slider hands
 * its value to the dropdown, whose handler stores it and refreshes the overlay. A new turning
 * direction is only stored, with no refresh.
 */
#include "editor/MapToolMainMenuSlotSubMenuRotation.h"

#include <cmath>

#include "editor/MapToolPanelWidgets.h"
#include "editor/MapToolRotationButton.h"
#include "engine/GameObject.h"

using namespace maptoolui;

MapToolMainMenuSlotSubMenuRotation* MapToolMainMenuSlotSubMenuRotation::Create(engine::GameObject* parent,
                                                                                 engine::Vec2 at,
                                                                                 MapToolRotationButtonBoard* board) {
  engine::GameObject* root = Panel("MapToolMainMenuSlotSubMenuRotation", parent, at, {400, 180});
  auto* panel = root->AddComponent<MapToolMainMenuSlotSubMenuRotation>();
  panel->board = board;
  // Gives the overlay its way back to this panel; a null board is allowed and leaves both links
  // empty.
  if (board != nullptr) board->slotRotationMenu = panel;
  engine::WeakRef<MapToolMainMenuSlotSubMenuRotation> self(panel);
  Label("Title", root, {0, 65}, {400, 30}, "<b>Rotation area</b>", 22);
  panel->ToggleClockwise = CheckToggle("ToggleClockwise", root, {-100, 20}, {160, 40}, "Clockwise");
  // Shows the panel's default before the listener is attached, without notifying.
  panel->ToggleClockwise->SetIsOnWithoutNotify(panel->isClockwise);
  panel->ToggleClockwise->onValueChanged.AddListener([self](bool on) {
    if (auto* p = self.Get()) p->OnChangedDirection(on);
  });
  Label("TitleSize", root, {-140, -35}, {100, 30}, "Size", 18);
  engine::Dropdown* dropdown = Picker("DropdownSizeWidth", root, {-50, -35}, {70, 36});
  // The first entry is kMinSize, not 1, so index and size differ by kMinSize throughout: index 0
  // is kMinSize and index 1 is kMinSize + 1.
  for (int s = kMinSize; s <= kMaxSize; ++s) dropdown->options.push_back(std::to_string(s));
  dropdown->onValueChanged.AddListener([self](int index) {
    if (auto* p = self.Get()) p->OnChangedDropdownSizeWidth(index);
  });
  engine::Slider* slider = WholeSlider("SliderSizeWidth", root, {85, -35}, {170, 24}, kMinSize, kMaxSize);
  slider->onValueChanged.AddListener([self](float v) {
    if (auto* p = self.Get()) p->OnSliderSizeWidth(v);
  });
  panel->DropdownSizeWidth = dropdown;
  panel->SliderSizeWidth = slider;
  panel->ShowValues();
  panel->Refresh();  // shown already, before it knew its overlay
  return panel;
}

// Does more than show: it sets the size back to kMinSize, so calling it discards a size chosen
// before. The turning direction is kept.
void MapToolMainMenuSlotSubMenuRotation::ShowValues() {
  size = kMinSize;
  if (engine::Dropdown* d = DropdownSizeWidth.Get()) d->SetValueWithoutNotify(0);
  if (engine::Slider* s = SliderSizeWidth.Get()) s->SetValueWithoutNotify(static_cast<float>(kMinSize));
}

void MapToolMainMenuSlotSubMenuRotation::OnDisable() {
  if (MapToolRotationButtonBoard* b = board.Get()) b->HideRotationButton();
}

void MapToolMainMenuSlotSubMenuRotation::Refresh() {
  // Keeps a size change made while the panel is closed from showing the overlay's buttons.
  if (!IsActiveAndEnabled()) return;
  if (MapToolRotationButtonBoard* b = board.Get()) b->ShowEnableRotationButton();
}

void MapToolMainMenuSlotSubMenuRotation::OnChangedDirection(bool /*changed*/) {
  // Reads the state from the toggle itself, so the argument is not needed.
  if (engine::Toggle* toggle = ToggleClockwise.Get()) isClockwise = toggle->IsOn();
}

void MapToolMainMenuSlotSubMenuRotation::OnChangedDropdownSizeWidth(int index) {
  size = index + kMinSize;
  // Without notifying, as the slider's handler would otherwise set the dropdown again.
  if (engine::Slider* s = SliderSizeWidth.Get()) s->SetValueWithoutNotify(static_cast<float>(size));
  Refresh();
}

void MapToolMainMenuSlotSubMenuRotation::OnSliderSizeWidth(float value) {
  // Rounded first so that a value just below a whole number is not cut to the next lower size;
  // then kMinSize is taken off to get the entry's index.
  if (engine::Dropdown* d = DropdownSizeWidth.Get()) d->SetValue(static_cast<int>(std::lround(value)) - kMinSize);
}
