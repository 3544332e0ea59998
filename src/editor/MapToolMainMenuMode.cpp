/*
 * Builds two different panels from one component class and ties their controls to MapData::main.
 * Handlers write a change straight into the level, and the redraw methods copy the level back into
 * the widgets. Each instance has only the widgets of its own Create method, so the shared methods
 * depend on null tests and on empty rows to pass over the rest. Both sub-board pickers work on the
 * same currentBoardDataIndex, and they report a switch through resetCurrentBoardData, which has to
 * be set from outside.
 */
#include "editor/MapToolMainMenuMode.h"

#include "editor/MapToolPanelWidgets.h"
#include "engine/GameObject.h"
#include "engine/ToggleGroup.h"

using namespace maptoolui;

// ---------------------------------------------------------------- sub-board picker

void MapToolSubLevelPicker::Build(engine::GameObject* parent, engine::Vec2 at, const std::string& name) {
  engine::GameObject* box = Box(name, parent, at, {380, 40});
  dropdown = Picker("DropDown", box, {-110, 0}, {150, 36});
  // The central path for a choice: a pick by hand, the arrows and the New button all change the
  // dropdown's value and arrive here.
  dropdown->onValueChanged.AddListener([this](int index) { OnSelectDropDownSubLevel(index); });
  PressButton("ButtonNew", box, {10, 0}, {70, 36}, "green", "New", [this] { OnPressButtonNewSubLevel(); }, 18);
  PressButton("ButtonPrev", box, {72, 0}, {44, 36}, "blue", "<", [this] { OnPressButtonPrevSubLevel(); }, 20);
  PressButton("ButtonNext", box, {120, 0}, {44, 36}, "blue", ">", [this] { OnPressButtonNextSubLevel(); }, 20);
  PressButton("ButtonRemove", box, {170, 0}, {44, 36}, "red", "X", [this] { OnPressButtonRemoveSubLevel(); }, 20);
}

namespace {

// The picker's entries "<level> - <n>" for n 1..count, entry `chosen` shown.
void ShowEntries(engine::Dropdown* picker, int count, int chosen) {
  picker->options.clear();
  for (int i = 1; i <= count; ++i) picker->options.push_back(std::to_string(MapData::main->gid) + " - " + std::to_string(i));
  picker->SetValueWithoutNotify(chosen);
  // The value may be the same as before while the text behind it has changed, so the caption is
  // redrawn explicitly.
  picker->RefreshShownValue();
}

}  // namespace

// Moves the level to its first sub-board as well as rebuilding the list, but does not rebuild the
// board view; callers that need that do it themselves. maxSize is taken as given and may run ahead
// of the level, as it does when a sub-board is about to be added.
void MapToolSubLevelPicker::ResetSubLevelList(int maxSize) {
  engine::Dropdown* picker = dropdown.Get();
  if (picker == nullptr || MapData::main == nullptr) return;
  MapData::main->currentBoardDataIndex = 0;
  ShowEntries(picker, maxSize, 0);
}

void MapToolSubLevelPicker::ShowSubLevels() {
  engine::Dropdown* picker = dropdown.Get();
  if (picker == nullptr || MapData::main == nullptr) return;
  ShowEntries(picker, MapData::main->SubMapCount(), MapData::main->currentBoardDataIndex);
}

void MapToolSubLevelPicker::OnSelectDropDownSubLevel(int index) {
  // Choosing the sub-board that is already current would only rebuild the same view, so it is
  // dropped here.
  if (MapData::main == nullptr || index == MapData::main->currentBoardDataIndex) return;
  // Must be set before the callback, which takes no argument and can learn the choice only from
  // the level.
  MapData::main->currentBoardDataIndex = index;
  if (resetCurrentBoardData) resetCurrentBoardData();
}

void MapToolSubLevelPicker::OnPressButtonNewSubLevel() {
  engine::Dropdown* picker = dropdown.Get();
  if (picker == nullptr || MapData::main == nullptr) return;
  // Clears the current index to 0 and lists one entry more. With two entries before, the list now
  // has three and the last index is 2.
  ResetSubLevelList(static_cast<int>(picker->options.size()) + 1);
  MapData::main->AddNewSubMap();
  // Comes last because SetValue notifies: the listener makes the new index current and has the
  // view rebuilt, so the sub-board must exist by then.
  picker->SetValue(static_cast<int>(picker->options.size()) - 1);
}

// Changes the dropdown instead of the level, so the listener does the same work as for a pick by
// hand. There is no range test here; the value is passed to SetValue as it is.
void MapToolSubLevelPicker::OnPressButtonPrevSubLevel() {
  if (engine::Dropdown* picker = dropdown.Get()) picker->SetValue(picker->Value() - 1);
}

void MapToolSubLevelPicker::OnPressButtonNextSubLevel() {
  if (engine::Dropdown* picker = dropdown.Get()) picker->SetValue(picker->Value() + 1);
}

void MapToolSubLevelPicker::OnPressButtonRemoveSubLevel() {
  if (MapData::main == nullptr) return;
  // The order matters: the removal needs the current index before ResetSubLevelList sets it to 0,
  // and the list needs the count from after the removal.
  MapData::main->RemoveSubMap(MapData::main->currentBoardDataIndex);
  ResetSubLevelList(MapData::main->SubMapCount());
  // Called directly, because ResetSubLevelList sets the dropdown without notifying and the
  // listener does not run.
  if (resetCurrentBoardData) resetCurrentBoardData();
}

// ---------------------------------------------------------------- the panel

MapToolMainMenuMode* MapToolMainMenuMode::CreateWeights(engine::GameObject* parent, engine::Vec2 at) {
  engine::GameObject* root = Panel("MapToolMainMenuMode", parent, at, {400, 600});
  auto* panel = root->AddComponent<MapToolMainMenuMode>();
  engine::WeakRef<MapToolMainMenuMode> self(panel);
  Label("TitleBringDown", root, {0, 275}, {400, 30}, "<b>Bring-down weights</b>", 22);
  // Row i edits dropBringDownProb[i]. Three rows from 232 put the bar at 232 - 138 + 6 = 100, just
  // above the next title at 60.
  panel->bringDown.Build(
      root, 232, {"chip/bringdown/1", "chip/bringdown/2", "chip/bringdown/3"}, true, true,
      [self](int i) {
        if (MapToolMainMenuMode* p = self.Get()) p->OnChangedInputText(i);
      },
      [self](const std::string& name) {
        if (MapToolMainMenuMode* p = self.Get()) p->OnPressControlProbButton(name);
      });
  Label("TitleBossThrow", root, {0, 60}, {400, 30}, "<b>Boss-throw weights</b>", 22);
  // The pictures of MapData::bossThrowObsLists, in its order.
  const std::vector<std::string> obstacles{"block/jail",     "block/crunky/1", "block/crunky/2",
                                           "block/crunky/3", "block/crow",     "block/magicalcrow"};
  // The boss-throw weights have no buttons.
  panel->bossThrow.Build(root, 18, obstacles, false, false,
                         [self](int i) {
                           if (MapToolMainMenuMode* p = self.Get()) p->OnChangedBossThrowProbInputText(i);
                         },
                         [](const std::string&) {});
  return panel;
}

// Builds no weight rows, so Count() is 0 for both sets and their redraws loop over nothing.
MapToolMainMenuMode* MapToolMainMenuMode::CreateParams(engine::GameObject* parent, engine::Vec2 at) {
  engine::GameObject* root = Panel("MapToolMainMenuModeParam", parent, at, {400, 330});
  auto* panel = root->AddComponent<MapToolMainMenuMode>();
  engine::WeakRef<MapToolMainMenuMode> self(panel);
  Label("TitleKeepShow", root, {-80, 135}, {220, 30}, "Keep shown", 20);
  panel->InputFieldBringDownKeepShowObject =
      NumberField("InputFieldBringDownKeepShowObject", root, {100, 135}, {90, 36}, [self](const std::string& text) {
        if (MapToolMainMenuMode* p = self.Get()) p->OnValueChangeBringDownKeepShowObject(text);
      });
  Label("TitleRoad", root, {0, 92}, {400, 28}, "Road sub-boards", 20);
  panel->subLevel.Build(root, {0, 56}, "DropDownSubLevel");
  Label("TitleDigging", root, {0, 14}, {400, 28}, "Digging sub-boards", 20);
  panel->subLevelDigging.Build(root, {0, -22}, "DropDownSubLevelDigging");
  Label("TitleDirection", root, {0, -66}, {400, 28}, "Digging direction", 20);
  auto* group = engine::GameObject::Create("DiggingDirections", root)->AddComponent<engine::ToggleGroup>();
  static const char* const arrows[] = {"Up", "Down", "Left", "Right"};
  for (int i = 0; i < 4; ++i) {
    // Directions are stored from 1 but the toggles from 0: "Up" is 1 in slot 0 and "Right" is 4 in
    // slot 3. The four centres are at -135, -45, 45 and 135.
    engine::Toggle* toggle = CheckToggle("ToggleDiggingDirection" + std::to_string(i + 1), root,
                                         {-135.0f + 90.0f * static_cast<float>(i), -110}, {84, 40}, arrows[i]);
    toggle->SetGroup(group);
    toggle->onValueChanged.AddListener([self, i](bool) {
      if (MapToolMainMenuMode* p = self.Get()) p->OnValueChangedDiggingDirection(i + 1);
    });
    panel->ToggleDiggingDirections[static_cast<std::size_t>(i)] = toggle;
  }
  return panel;
}

void MapToolMainMenuMode::Start() {
  ModeBringDownRefresh();
  RefreshBossThrowObs();
  if (MapData::main != nullptr) SetDiggingDirection(MapData::main->diggingScrollDirection);
}

void MapToolMainMenuMode::Refresh() {
  Reset();
  if (MapData::main == nullptr) return;
  SetBringDownKeepShowObject(MapData::main->keepShowBringDownObjectCount);
  // ShowSubLevels and not ResetSubLevelList, because showing the tab again must not throw the
  // level back to its first sub-board.
  subLevel.ShowSubLevels();
  subLevelDigging.ShowSubLevels();
}

void MapToolMainMenuMode::Reset() {
  ModeBringDownRefresh();
  RefreshBossThrowObs();
}

void MapToolMainMenuMode::ModeBringDownRefresh() {
  if (MapData::main == nullptr) return;
  bringDown.Show(MapData::main->dropBringDownProb.data());
  // Show covers only fields and pictures, so the bar needs this second call. The boss-throw rows
  // have no bar and need Show alone.
  CalculateBringDownGraph();
}

void MapToolMainMenuMode::CalculateBringDownGraph() {
  if (MapData::main != nullptr) bringDown.CalculateGraph(MapData::main->dropBringDownProb.data());
}

void MapToolMainMenuMode::RefreshBossThrowObs() {
  if (MapData::main != nullptr) bossThrow.Show(MapData::main->bossThrowObsProbs.data());
}

void MapToolMainMenuMode::OnChangedInputText(int index) {
  if (MapData::main == nullptr) return;
  if (const std::optional<int> value = bringDown.ReadInput(index)) {
    MapData::main->dropBringDownProb[static_cast<std::size_t>(index)] = *value;
  }
  // Outside the test on purpose: a text that gave no value is replaced by the stored weight.
  ModeBringDownRefresh();
}

void MapToolMainMenuMode::OnPressControlProbButton(const std::string& buttonName) {
  if (MapData::main == nullptr) return;
  // Rows 0 to 2 exist, so "0L" to "2R" are accepted; for a name such as "3L" Step returns false
  // and nothing is redrawn.
  if (bringDown.Step(buttonName, MapData::main->dropBringDownProb.data())) ModeBringDownRefresh();
}

void MapToolMainMenuMode::OnChangedBossThrowProbInputText(int index) {
  if (MapData::main == nullptr) return;
  if (const std::optional<int> value = bossThrow.ReadInput(index)) {
    MapData::main->bossThrowObsProbs[static_cast<std::size_t>(index)] = *value;
  }
  RefreshBossThrowObs();
}

void MapToolMainMenuMode::SetBringDownKeepShowObject(int keepShowObjectCount) {
  if (engine::InputField* input = InputFieldBringDownKeepShowObject.Get()) {
    // Set without notifying, so that showing the count does not write it back into the level.
    input->SetTextWithoutNotify(std::to_string(keepShowObjectCount));
  }
}

void MapToolMainMenuMode::OnValueChangeBringDownKeepShowObject(const std::string& value) {
  // Text that is not a whole number stores 0, unlike the weight fields, which keep their old value
  // in that case.
  if (MapData::main != nullptr) MapData::main->keepShowBringDownObjectCount = WholeNumber(value).value_or(0);
}

// Takes 1 to 4 and leaves the toggles alone for any other value. SetIsOn notifies, so the handler
// writes the same direction back into the level, which changes nothing when the value came from
// there.
void MapToolMainMenuMode::SetDiggingDirection(int direction) {
  if (direction < 1 || direction > 4) return;
  if (engine::Toggle* toggle = ToggleDiggingDirections[static_cast<std::size_t>(direction - 1)].Get()) {
    toggle->SetIsOn(true);
  }
}

void MapToolMainMenuMode::OnValueChangedDiggingDirection(int index) {
  if (MapData::main == nullptr || index < 1 || index > 4) return;
  engine::Toggle* toggle = ToggleDiggingDirections[static_cast<std::size_t>(index - 1)].Get();
  // A switch within the group can call in for both toggles, so only the one that is on counts.
  // Going from 1 to 3, the call with index 1 finds its toggle off and is ignored, and the call
  // with 3 is stored.
  if (toggle != nullptr && toggle->IsOn()) MapData::main->diggingScrollDirection = index;
}

// Call it once MapData::main holds the new level, since the entries are made from its gid and
// sub-board count. With any other goal both pickers and the current index stay as they are.
void MapToolMainMenuMode::ChangeLevel() {
  if (MapData::main == nullptr) return;
  if (MapData::main->target == GoalTarget::Pennivale) subLevel.ResetSubLevelList(MapData::main->SubMapCount());
  if (MapData::main->target == GoalTarget::Digging) {
    subLevelDigging.ResetSubLevelList(MapData::main->SubMapCount());
    SetDiggingDirection(MapData::main->diggingScrollDirection);
  }
}
