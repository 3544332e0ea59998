/*
 * Keeps the direction, distance and size of the next moving area and has the linked overlay update
 * its buttons when one of them changes. Handlers store the value and then call Refresh, which
 * reaches the overlay only while the panel is open. Width and height each have a dropdown and a
 * slider for the same number: the slider passes its value to the dropdown, whose handler stores
 * it. The free functions convert directions to names and cell offsets, and the names share their
 * indices with the toggles.
 */
#include "editor/MapToolMainMenuSlotSubMenuMoving.h"

#include <cmath>

#include "editor/MapToolMovingButton.h"
#include "editor/MapToolPanelWidgets.h"
#include "engine/GameObject.h"
#include "engine/ToggleGroup.h"

using namespace maptoolui;

namespace {
// The order must follow the numeric values 0 to 3 of MovingDirection, since the index is cast to
// the enum and back, for the toggles too. A changed order would give a toggle the wrong direction.
constexpr const char* kDirectionNames[] = {"Right", "Up", "Left", "Down"};
}  // namespace

// Values outside 0..3 give "None", so the result is never null and can be put straight into a
// string.
const char* MovingDirectionName(MovingDirection direction) {
  const int i = static_cast<int>(direction);
  return i >= 0 && i < 4 ? kDirectionNames[i] : "None";
}

std::optional<MovingDirection> MovingDirectionFromName(std::string_view name) {
  // Tested on its own because it is not in the table. An unknown name gives an empty result, which
  // callers can tell apart from a real None.
  if (name == "None") return MovingDirection::None;
  for (int i = 0; i < 4; ++i) {
    if (name == kDirectionNames[i]) return static_cast<MovingDirection>(i);
  }
  return std::nullopt;
}

// Up is positive in the second number: a distance of 3 gives {0, 3} for Up and {0, -3} for Down.
std::pair<int, int> MovingOffset(MovingDirection direction, int distance) {
  switch (direction) {
    case MovingDirection::Right: return {distance, 0};
    case MovingDirection::Up: return {0, distance};
    case MovingDirection::Left: return {-distance, 0};
    case MovingDirection::Down: return {0, -distance};
    default: return {0, 0};
  }
}

MapToolMainMenuSlotSubMenuMoving* MapToolMainMenuSlotSubMenuMoving::Create(engine::GameObject* parent,
                                                                             engine::Vec2 at,
                                                                             MapToolMovingButtonBoard* board) {
  engine::GameObject* root = Panel("MapToolMainMenuSlotSubMenuMoving", parent, at, {400, 300});
  auto* panel = root->AddComponent<MapToolMainMenuSlotSubMenuMoving>();
  panel->board = board;
  // The link goes both ways, so the overlay can find this panel. Without a board the panel still
  // works, but Refresh and OnDisable have nothing to call.
  if (board != nullptr) board->slotMovingMenu = panel;
  engine::WeakRef<MapToolMainMenuSlotSubMenuMoving> self(panel);
  Label("Title", root, {0, 125}, {400, 30}, "<b>Moving area</b>", 22);
  auto* group = engine::GameObject::Create("ToggleDirectionGroup", root)->AddComponent<engine::ToggleGroup>();
  for (int i = 0; i < 4; ++i) {
    engine::Toggle* toggle = CheckToggle(std::string("Toggle") + kDirectionNames[i], root,
                                         {-135.0f + 90.0f * static_cast<float>(i), 80}, {84, 40}, kDirectionNames[i]);
    toggle->SetGroup(group);
    toggle->onValueChanged.AddListener([self, i](bool) {
      if (auto* p = self.Get()) p->OnChangedDirection(i);
    });
    panel->ToggleDirection[static_cast<std::size_t>(i)] = toggle;
  }
  Label("TitleDistance", root, {-140, 30}, {100, 30}, "Distance", 18);
  panel->TextMovingCount = Label("TextMovingCount", root, {160, 30}, {50, 30}, "", 20);
  panel->SliderMovingCount = WholeSlider("SliderMovingCount", root, {20, 30}, {200, 24}, 1, kMaxDistance);
  panel->SliderMovingCount->onValueChanged.AddListener([self](float v) {
    if (auto* p = self.Get()) p->OnSliderMovingCount(v);
  });
  std::vector<std::string> sizes;
  // The entries start at "1", so the dropdown index is the size minus 1. The same list serves both
  // axes.
  for (int i = 1; i <= MapToolBoardGeometry::BOARD_MAX_COL; ++i) sizes.push_back(std::to_string(i));
  for (int axis = 0; axis < 2; ++axis) {
    const float y = axis == 0 ? -30.0f : -90.0f;
    Label(axis == 0 ? "TitleWidth" : "TitleHeight", root, {-140, y}, {100, 30}, axis == 0 ? "Width" : "Height", 18);
    engine::Dropdown* dropdown =
        Picker(axis == 0 ? "DropdownSizeWidth" : "DropdownSizeHeight", root, {-50, y}, {70, 36});
    dropdown->options = sizes;
    engine::Slider* slider = WholeSlider(axis == 0 ? "SliderSizeWidth" : "SliderSizeHeight", root, {85, y},
                                         {170, 24}, 1, MapToolBoardGeometry::BOARD_MAX_COL);
    // axis is captured by value because the loop variable is gone by the time the listener runs;
    // it picks the width handler for 0 and the height handler for 1.
    dropdown->onValueChanged.AddListener([self, axis](int index) {
      if (auto* p = self.Get()) axis == 0 ? p->OnChangedDropdownSizeWidth(index) : p->OnChangedDropdownSizeHeight(index);
    });
    slider->onValueChanged.AddListener([self, axis](float v) {
      if (auto* p = self.Get()) axis == 0 ? p->OnSliderSizeWidth(v) : p->OnSliderSizeHeight(v);
    });
    (axis == 0 ? panel->DropdownSizeWidth : panel->DropdownSizeHeight) = dropdown;
    (axis == 0 ? panel->SliderSizeWidth : panel->SliderSizeHeight) = slider;
  }
  // Has to follow the loop, because it reaches the widgets through the references stored there.
  panel->ShowValues();
  panel->Refresh();  // shown already, before it knew its overlay
  return panel;
}

// Sets everything without notifying, so that no handler runs and the overlay is not worked out
// again for each widget. A size of 2 selects dropdown index 1, and a direction of None leaves the
// toggles as they are.
void MapToolMainMenuSlotSubMenuMoving::ShowValues() {
  if (engine::Text* label = TextMovingCount.Get()) label->text = std::to_string(movingCount);
  if (engine::Slider* s = SliderMovingCount.Get()) s->SetValueWithoutNotify(static_cast<float>(movingCount));
  if (engine::Dropdown* d = DropdownSizeWidth.Get()) d->SetValueWithoutNotify(sizeWidth - 1);
  if (engine::Dropdown* d = DropdownSizeHeight.Get()) d->SetValueWithoutNotify(sizeHeight - 1);
  if (engine::Slider* s = SliderSizeWidth.Get()) s->SetValueWithoutNotify(static_cast<float>(sizeWidth));
  if (engine::Slider* s = SliderSizeHeight.Get()) s->SetValueWithoutNotify(static_cast<float>(sizeHeight));
  const int d = static_cast<int>(direction);
  if (d >= 0 && d < 4)
    if (engine::Toggle* t = ToggleDirection[static_cast<std::size_t>(d)].Get()) t->SetIsOnWithoutNotify(true);
}

void MapToolMainMenuSlotSubMenuMoving::OnDisable() {
  if (MapToolMovingButtonBoard* b = board.Get()) b->HideMovingButton();
}

void MapToolMainMenuSlotSubMenuMoving::Refresh() {
  // The handlers can also be called while the panel is closed; without this test they would bring
  // back the buttons that OnDisable has hidden.
  if (!IsActiveAndEnabled()) return;
  if (MapToolMovingButtonBoard* b = board.Get()) b->ShowEnableMovingButton();
}

void MapToolMainMenuSlotSubMenuMoving::OnChangedDirection(int index) {
  if (index < 0 || index >= 4) return;
  engine::Toggle* toggle = ToggleDirection[static_cast<std::size_t>(index)].Get();
  // The toggle that was switched off may call in as well; its IsOn test fails and the direction is
  // kept.
  if (toggle != nullptr && toggle->IsOn()) direction = static_cast<MovingDirection>(index);
  Refresh();
}

void MapToolMainMenuSlotSubMenuMoving::OnSliderMovingCount(float value) {
  // The distance has no dropdown, so its slider stores the value itself and updates the label next
  // to it.
  movingCount = static_cast<int>(value);
  if (engine::Text* label = TextMovingCount.Get()) label->text = std::to_string(movingCount);
  Refresh();
}

void MapToolMainMenuSlotSubMenuMoving::OnChangedDropdownSizeWidth(int index) {
  sizeWidth = index + 1;
  // Set without notifying; otherwise the slider's handler would set the dropdown again and the two
  // would call each other.
  if (engine::Slider* s = SliderSizeWidth.Get()) s->SetValueWithoutNotify(static_cast<float>(sizeWidth));
  Refresh();
}

void MapToolMainMenuSlotSubMenuMoving::OnSliderSizeWidth(float value) {
  // Rounds before the cast, which would cut 3.9999 down to 3. Here it becomes 4 and selects index
  // 3, and the dropdown's handler turns that back into a size of 4 and refreshes.
  if (engine::Dropdown* d = DropdownSizeWidth.Get()) d->SetValue(static_cast<int>(std::lround(value)) - 1);
}

// Index 0 is height 1. The width is not touched, so the area need not be square.
void MapToolMainMenuSlotSubMenuMoving::OnChangedDropdownSizeHeight(int index) {
  sizeHeight = index + 1;
  if (engine::Slider* s = SliderSizeHeight.Get()) s->SetValueWithoutNotify(static_cast<float>(sizeHeight));
  Refresh();
}

void MapToolMainMenuSlotSubMenuMoving::OnSliderSizeHeight(float value) {
  // Nothing is stored here; the height changes when SetValue notifies the dropdown's handler.
  if (engine::Dropdown* d = DropdownSizeHeight.Get()) d->SetValue(static_cast<int>(std::lround(value)) - 1);
}
