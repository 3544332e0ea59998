#pragma once
// The editor's mode panel: the bring-down and boss-throw weights, the
// keep-show count of the bring-down goal, the sub-board pickers of the road
// and digging goals and the digging direction. Every change is written into
// the level at once.
#include <array>
#include <functional>
#include <string>

#include "editor/MapToolMainMenuDrop.h"
#include "engine/Component.h"
#include "engine/Dropdown.h"
#include "engine/InputField.h"
#include "engine/Object.h"
#include "engine/Toggle.h"
#include "level/MapData.h"

// One sub-board picker: its entries "<level> - <n>" and the new, previous,
// next and remove buttons.
class MapToolSubLevelPicker {
 public:
  engine::WeakRef<engine::Dropdown> dropdown;
  // The controller's board view rebuild (ResetCurrentBoardData).
  std::function<void()> resetCurrentBoardData;

  void Build(engine::GameObject* parent, engine::Vec2 at, const std::string& name);
  void ResetSubLevelList(int maxSize);
  void OnSelectDropDownSubLevel(int index);
  void OnPressButtonNewSubLevel();
  void OnPressButtonPrevSubLevel();
  void OnPressButtonNextSubLevel();
  void OnPressButtonRemoveSubLevel();
  // The entries of the level's sub-boards, the shown one chosen; the level is left as it is.
  void ShowSubLevels();
};

class MapToolMainMenuMode : public engine::Component {
 public:
  static constexpr int MaxBossThrowBlockCount = 6;

  MapToolWeightRows bringDown;
  MapToolWeightRows bossThrow;
  engine::WeakRef<engine::InputField> InputFieldBringDownKeepShowObject;
  MapToolSubLevelPicker subLevel;         // DropDownSubLevel
  MapToolSubLevelPicker subLevelDigging;  // DropDownSubLevelDigging
  std::array<engine::WeakRef<engine::Toggle>, 4> ToggleDiggingDirections;

  // The panel with the bring-down and boss-throw rows.
  static MapToolMainMenuMode* CreateWeights(engine::GameObject* parent, engine::Vec2 at);
  // The panel with the keep-show count, the two pickers and the direction.
  static MapToolMainMenuMode* CreateParams(engine::GameObject* parent, engine::Vec2 at);

  void Start() override;
  // Its tab shown again: the level may have changed meanwhile.
  void OnEnable() override { Refresh(); }
  // Every value shown again from the level, the pickers on the shown sub-board.
  void Refresh();
  void Reset();
  void ModeBringDownRefresh();
  void CalculateBringDownGraph();
  void RefreshBossThrowObs();
  void OnChangedInputText(int index);
  void OnPressControlProbButton(const std::string& buttonName);
  void OnChangedBossThrowProbInputText(int index);
  void SetBringDownKeepShowObject(int keepShowObjectCount);
  void OnValueChangeBringDownKeepShowObject(const std::string& value);
  void SetDiggingDirection(int direction);
  void OnValueChangedDiggingDirection(int index);

  // The road picker's operations; the digging ones are on subLevelDigging.
  void ResetSubLevelList(int maxSize) { subLevel.ResetSubLevelList(maxSize); }
  void ResetSubLevelListDiggingMode(int maxSize) { subLevelDigging.ResetSubLevelList(maxSize); }
  // The level change: the pickers of the level's goal are rebuilt.
  void ChangeLevel();
};
