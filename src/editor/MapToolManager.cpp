/*
 * Drives the editor from its first load to the end of a test play. WaitLoadData starts a chain of
 * two requests: the level rows go into the catalogue first, then the sub-board rows, and after
 * that the episode and level pickers are restored. Palette clicks end in SelectedMenuType and
 * SelectedSpriteKey, which the cell board reads when a cell is painted. A test play swaps the
 * object behind MapData::main, so code here asks Level() each time and does not keep the pointer.
 */
#include "editor/MapToolManager.h"

#include <algorithm>

#include "editor/MapToolMessages.h"
#include "editor/MapToolTopMenu.h"
#include "engine/Time.h"
#include "engine/Toggle.h"
#include "net/NetRequestLoadGameData.h"
#include "net/NetRequestLoadMapData.h"
#include "ui/PopupManager.h"
#include "ui/SceneControlManager.h"
#include "ui/UIManager.h"

// The board limits are mutable statics that outlive a manager instance, so the registered reset
// puts them back to the level's own maximum.
void MapToolManager::ResetClassState() {
  BOARD_MAX_ROW = MapData::MaxHeight;
  BOARD_MAX_COL = MapData::MaxWidth;
}

MapBoardData* MapToolManager::ShownBoard() {
  MapData* level = Level();
  return level != nullptr ? &level->CurrentMapBoardData() : nullptr;
}

// ---------------------------------------------------------------- load at start

void MapToolManager::WaitLoadData() {
  // Cleared before the buttons are refreshed, so a repeated load after a failure starts from the
  // same "not loaded" state as the first one.
  loaded = false;
  if (topMenu != nullptr) topMenu->RefreshSaveAndPlayButtonInteractive();
  UIManager::Instance()->ShowLoading();
  NetRequestLoadGameData::Request(
      {this, [this](const std::optional<ResPacketLoadGameData>& answer) { RecvGameData(answer); }},
      MapToolMessages::Dropped(this));
}

void MapToolManager::RecvGameData(const std::optional<ResPacketLoadGameData>& res) {
  // An empty list of levels counts as a failure just like a missing answer; the sub-boards are
  // then not requested and the retry popup takes over.
  if (!res || !res->game || res->game->empty()) {
    MapToolMessages::LoadFailed(MapToolMessages::kLoadGameFailed);
    return;
  }
  catalogue.ReceiveServerGameData(*res->game);
  NetRequestLoadMapData::Request(
      {this, [this](const std::optional<ResPacketLoadMapData>& answer) { RecvMapData(answer); }},
      MapToolMessages::Dropped(this));
}

void MapToolManager::RecvMapData(const std::optional<ResPacketLoadMapData>& res) {
  if (!res || !res->map) {
    MapToolMessages::LoadFailed(MapToolMessages::kLoadMapFailed);
    return;
  }
  catalogue.ReceiveServerMapData(*res->map);
  // Set only after both row sets are in the catalogue, and before the top bar is refreshed further
  // down.
  loaded = true;
  if (topMenu == nullptr) {
    UIManager::Instance()->HideLoading();
    return;
  }
  topMenu->ResetEpisodeList(catalogue.MaxEpisode);
  // The remembered index is zero-based and may be past the end of the fresh catalogue. With
  // MaxEpisode 3 the indices 0 to 2 are kept, while 3 falls back to 0 with a popup.
  if (CurrentSelectEpisodeIndex >= catalogue.MaxEpisode) {
    UIManager::Instance()->HideLoading();
    PopupManager::Instance()->OpenCommonPopup(PopupType::PopupCommonInfo, MapToolMessages::kError,
                                              MapToolMessages::kNoSuchEpisode);
    CurrentSelectEpisodeIndex = 0;
    // Set without notifying, because the episode is selected explicitly just below; a notification
    // here would select it a second time.
    if (engine::Dropdown* episodes = topMenu->DropDownEpisode.Get()) episodes->SetValueWithoutNotify(0);
  }
  // The episode comes before the level, since a level index is only meaningful within the chosen
  // episode.
  topMenu->OnSelectDropDownEpisode(CurrentSelectEpisodeIndex);
  if (engine::Dropdown* levels = topMenu->DropDownLevel.Get()) levels->SetValue(CurrentSelectLevelIndex);
  topMenu->RefreshSaveAndPlayButtonInteractive();
  UIManager::Instance()->HideLoading();
}

// ---------------------------------------------------------------- level and view

void MapToolManager::Reset() {
  if (engine::GameObject* badge = ObjSelectedItemInfo.Get()) badge->SetActive(false);
  // The key is dropped directly and not through OnSelectItem, so SelectedMenuType keeps its value
  // across a level change.
  SelectedSpriteKey.clear();
  if (topMenu != nullptr) topMenu->Reset();
  ResetCurrentBoardData();
}

void MapToolManager::MapDataReset() {
  MapData* level = Level();
  if (level == nullptr) return;
  level->Reset();
  // Runs after the plain reset, so the values it sets are not overwritten by that reset.
  level->MapToolReset();
  Reset();
}

// ---------------------------------------------------------------- message line and palette

void MapToolManager::SetMessageLog(const std::string& text) {
  if (engine::Text* line = TextMessageLog.Get()) {
    line->text = text;
    // Full opacity again, as the previous message may have left the text faded.
    line->SetColor({1, 1, 1, 1});
  }
  tweenMessageColor = {1, 1, 1, 1};
  tweenMessageTime = kMessageSeconds;
  // Update puts the component to sleep when no message is left, so each new message has to wake it
  // or it would not fade.
  SetAsleep(false);
}

void MapToolManager::Update() {
  if (tweenMessageTime < 0) {
    SetAsleep(true);
    return;
  }
  // Opacity falls in a straight line with the time left: 4 seconds give 1, 1 second gives 0.25.
  tweenMessageColor.a = std::clamp(tweenMessageTime / kMessageSeconds, 0.0f, 1.0f);
  if (engine::Text* line = TextMessageLog.Get()) line->SetColor(tweenMessageColor);
  tweenMessageTime -= engine::Time::DeltaTime();
}

void MapToolManager::OnSelectItem(MapToolMainMenu::MenuType selectMenu, const std::string& spriteKeyName) {
  // The menu type is stored even when the key turns out to have no picture; in that case only the
  // key and the badge are cleared.
  SelectedMenuType = selectMenu;
  const auto picture = dicSpriteBlockList.find(spriteKeyName);
  if (picture == dicSpriteBlockList.end()) {
    SelectedSpriteKey.clear();
    if (engine::GameObject* badge = ObjSelectedItemInfo.Get()) badge->SetActive(false);
    return;
  }
  SelectedSpriteKey = spriteKeyName;
  if (engine::GameObject* badge = ObjSelectedItemInfo.Get()) badge->SetActive(true);
  if (engine::Image* image = ImageSelectedItemInfo.Get()) {
    image->sprite = picture->second;
    // White removes the red tint that a locked direction or a waiting rail may have left on the
    // badge.
    image->SetColor({1, 1, 1, 1});
  }
}

void MapToolManager::OnSelectItem(MapToolMainMenu::MenuType selectMenu, engine::GameObject* selectObject) {
  if (selectObject == nullptr) return;
  // The object's name serves as its palette key. The picture is looked up before the lock suffix
  // is added, so a locked direction shows its plain picture, tinted red.
  OnSelectItem(selectMenu, selectObject->Name());
  if (selectMenu != MapToolMainMenu::MenuType::Direction) return;
  engine::GameObject* parent = selectObject->Parent();
  if (parent == nullptr || !parent->Name().starts_with("GroupDirection")) return;
  const engine::Toggle* lock = parent->GetComponent<engine::Toggle>();
  if (lock == nullptr) return;
  engine::Image* image = ImageSelectedItemInfo.Get();
  if (lock->IsOn()) {
    if (image != nullptr) image->SetColor({1, 0, 0, 1});
    SelectedSpriteKey += "L";  // the drop-lock form of a direction key
  } else if (image != nullptr) {
    image->SetColor({1, 1, 1, 1});
  }
}

void MapToolManager::OnSelectMainMenuTab(engine::GameObject* objPanel) {
  // Choosing the open tab again changes nothing. Only the remembered panel is hidden on a switch,
  // so the other panels must already be hidden.
  if (objPanel == objCurrentMainMenuTab.Get()) return;
  if (engine::GameObject* shown = objCurrentMainMenuTab.Get()) shown->SetActive(false);
  if (objPanel != nullptr) objPanel->SetActive(true);
  objCurrentMainMenuTab = objPanel;
}

std::optional<std::string> MapToolManager::GetBlockSprite(const std::string& spriteKey) const {
  const auto it = dicSpriteBlockList.find(spriteKey);
  if (it == dicSpriteBlockList.end()) return std::nullopt;
  return it->second;
}

std::optional<std::string> MapToolManager::GetBlockSprite(ChipType chipType, int chipID) const {
  // The key is built with the level's own JSON format, so a palette key must be spelled exactly
  // like the saved chip to be found.
  return GetBlockSprite(MapData::GetChipJsonFormat(chipType, chipID));
}

std::optional<std::string> MapToolManager::GetBlockSprite(IBlockType blockType) const {
  return GetBlockSprite(MapData::GetBlockJsonFormat(blockType));
}

// ---------------------------------------------------------------- test play

void MapToolManager::InitTestGamePlay() {
  MapData* level = Level();
  // A second start during a test play is ignored; otherwise the played copy would be put aside as
  // if it were the edited level.
  if (level == nullptr || editedLevel_ != nullptr) return;
  // The game plays a copy, so the edited level needs no saved layers to come back to.
  playedLevel_.reset();
  // Cloned while MapData::main still owns the level; the ownership moves only afterwards.
  std::unique_ptr<MapData> copy = level->Clone();
  editedLevel_ = std::move(MapData::main);
  MapData::main = std::move(copy);
}

void MapToolManager::EndTestGamePlay() {
  if (editedLevel_ == nullptr) return;
  if (SceneControlManager::CurrentSceneType != SceneType::MapTool) {
    // The game scene is still current and reads MapData::main, so the swap is postponed until
    // OnEditorShown calls this method again.
    endPending_ = true;
    return;
  }
  endPending_ = false;
  // The game's pieces may still point into the copy: it stays until the next test play.
  playedLevel_ = std::move(MapData::main);
  // The move leaves editedLevel_ empty, which is what makes IsTestPlaying false and allows the
  // next start.
  MapData::main = std::move(editedLevel_);
}

void MapToolManager::OnEditorShown() {
  if (endPending_) EndTestGamePlay();
}
