#pragma once
// The editor's top bar: the episode and level pickers with previous and next,
// the edited level's goal mode, moves and star scores (each change written
// into the model at once), the collect goals' summary, and the save, test
// play and new-episode buttons with their server sequences.
//
// Every server answer is checked: a save stops at the first step the server
// does not confirm and says which; a request the network drops ends the
// sequence with the veil hidden and a message. One editor request is in
// flight at a time: each next one is sent from the previous answer.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/Dropdown.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "level/GoalTarget.h"
#include "level/MapData.h"
#include "net/ResPacketLoadGameData.h"
#include "net/ResPacketLoadMapData.h"
#include "net/ResPacketSaveGameData.h"
#include "net/ResPacketSaveMapData.h"

class MapToolTopMenu : public engine::Component {
 public:
  static constexpr int kLevelsPerEpisode = MapData::LEVEL_NORMAL_COUNT_PER_EPISODE;
  // Entries of the level picker before the levels are loaded, and of the move picker.
  static constexpr int kStartLevelEntries = 50;
  static constexpr int kMoveEntries = 50;

  engine::WeakRef<engine::Dropdown> DropDownEpisode;
  engine::WeakRef<engine::Dropdown> DropDownLevel;
  engine::WeakRef<engine::Dropdown> DropDownGameMode;
  engine::WeakRef<engine::Dropdown> DropDownMoveCount;
  std::array<engine::WeakRef<engine::InputField>, 3> InputTextScore;
  engine::WeakRef<engine::GameObject> ObjScorePanel;
  std::array<engine::WeakRef<engine::GameObject>, MapData::MaxCollect> ObjCollectInfos;
  std::array<engine::WeakRef<engine::Image>, MapData::MaxCollect> ImageCollectBlock;
  std::array<engine::WeakRef<engine::Text>, MapData::MaxCollect> TextCollectCount;
  engine::WeakRef<engine::Button> ButtonSaveMobile;
  engine::WeakRef<engine::Button> ButtonPlay;
  engine::WeakRef<engine::Button> ButtonNewEpisode;
  engine::WeakRef<engine::GameObject> ModeSubMenuBringDown;
  engine::WeakRef<engine::GameObject> ModeSubMenuPennivale;
  engine::WeakRef<engine::GameObject> ModeSubMenuRescueVS;
  engine::WeakRef<engine::GameObject> ModeSubMenuBonus;
  engine::WeakRef<engine::GameObject> ModeSubMenuDigging;
  std::map<GoalTarget, engine::WeakRef<engine::GameObject>> dicModeSubMenu;
  engine::WeakRef<engine::Text> TextEditorLogPrev;
  engine::WeakRef<engine::Text> TextEditorLogLast;

  // --- save and new-episode state
  bool clearAllMap = false;
  int reqSaveMapIndex = 0;
  int newEpisodeSubLevelIndex = 0;
  int newEpisodeSubMapIndex = 0;

  // The goal modes the mode picker offers, in entry order (entry = value + 1).
  static const std::array<GoalTarget, 12>& GameModes();
  // "{0} ({1}~{2})" for episode n (1-based).
  static std::string EpisodeLabel(int episode);
  // "LEVEL n", with " X" when the catalogue holds n with no goal assigned.
  static std::string LevelLabel(const LevelCatalogue& catalogue, int32_t gid);

  void Start() override;
  void InitUI();
  // Shows the model in the bar: mode, moves, scores.
  void Reset();
  void RefreshCollect();
  // Save and play are usable exactly when the levels are loaded and the
  // model has a goal; a new episode only when the levels are loaded.
  void RefreshSaveAndPlayButtonInteractive();
  void ToggleScoreDetailPanel(bool changed);
  void OnValueChangedInputScore(int index);
  void OnSelectDropDownGameMode(int index);
  void OnSelectDropDownMoveCount(int index);
  void OnPressButtonPrevLevel();
  void OnPressButtonNextLevel();

  // --- level lists
  void ResetEpisodeList(int maxSize);
  void ResetLevelList(int episode, int startLevel);
  void OnSelectDropDownEpisode(int index);
  void OnSelectDropDownLevel(int index);
  // The edited level becomes level `gid` from the editor's rows; a gid below
  // 1 or a level that does not read leaves the edited level as it was and says so.
  void ChangeLevel(int32_t gid);

  // --- save
  void OnPressButtonSaveMobile();
  void OnPopupSaveYes() { OnPressButtonSave(); }
  void OnPressButtonSave();
  void RecvSaveGameData(const std::optional<ResPacketSaveGameData>& res);
  void RecvClearAllMapData(const std::optional<ResPacketSaveMapData>& res);
  void RequestSaveMapData(int subMapIndex);
  void RecvSaveMapData(const std::optional<ResPacketSaveMapData>& res);
  void RecvReloadCurrentGameData(const std::optional<ResPacketLoadGameData>& res);
  void RecvReloadCurrentMapData(const std::optional<ResPacketLoadMapData>& res);

  // --- new episode
  void OnPressButtonNewEpisode();
  void OnPressNewEpisodeYes();
  void SendNewEpisode();
  void WaitNetworkNewEpisode(const std::optional<ResPacketSaveGameData>& res);
  void WaitNetworkNewEpisodeSendMap(const std::optional<ResPacketSaveMapData>& res);

  // --- test play
  void OnPressButtonGamePlay();
  // A road level needs a back tile on every sub-board; false (with the
  // alarm) otherwise.
  bool CheckTestPlay();

 private:
  // A failed step of a sequence: the veil goes, the alarm names the step.
  void FailSequence(const std::string& message);
  int newEpisodeFirstGid_ = 0;
};
