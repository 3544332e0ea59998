/*
 * Runs the editor's top bar on one shared model, the level MapToolManager::Level() returns:
 * pickers and fields write into it, and ChangeLevel swaps it for another and shows the new one.
 * Saving and adding an episode are chains of requests: a sender returns at once, and the handler
 * of the answer checks it, moves a counter on and sends the next. A save sends the level's row,
 * clears old sub-boards if needed, sends the sub-boards in order, then reads both back into the
 * catalogue. Start must come first, since it fills the table of mode panels.
 */
#include "editor/MapToolTopMenu.h"

#include <algorithm>
#include <memory>

#include "editor/MapToolManager.h"
#include "editor/MapToolMessages.h"
#include "engine/Log.h"
#include "foundation/SoundSFX.h"
#include "level/BoardCodeTable.h"
#include "level/LevelDataError.h"
#include "level/LevelRowMaker.h"
#include "net/NetRequestLoadGameData.h"
#include "net/NetRequestLoadMapData.h"
#include "net/NetRequestSaveGameData.h"
#include "net/NetRequestSaveMapData.h"
#include "net/ReqPacketClearAllMapData.h"
#include "net/ReqPacketSaveGameData.h"
#include "net/ReqPacketSaveMapData.h"
#include "ui/PopupManager.h"
#include "ui/SceneControlManager.h"
#include "ui/UIManager.h"

namespace {

constexpr int32_t kNewEpisodeLevels = MapData::LEVEL_NORMAL_COUNT_PER_EPISODE;

MapToolManager* Manager() { return MapToolManager::Instance(); }

// The server's refusal, for the alarm: what failed, and why when it said.
template <class Answer>
std::string Refusal(const char* what, const std::optional<Answer>& res) {
  if (!res || res->message.empty()) return what;
  return std::string(what) + ": " + res->message;
}

// The goals whose levels may go to the server with several sub-boards. For any other goal
// OnPressButtonSave calls SetCurrentOneMap first when there are two or more.
bool Keeps(GoalTarget target) { return target == GoalTarget::Pennivale || target == GoalTarget::Digging; }

}  // namespace

// The order has to follow the values of GoalTarget: OnSelectDropDownGameMode indexes this list,
// while Reset finds the entry from the goal's value plus one, and the two must agree.
const std::array<GoalTarget, 12>& MapToolTopMenu::GameModes() {
  static const std::array<GoalTarget, 12> modes = {
      GoalTarget::NotAssign,   GoalTarget::Score,         GoalTarget::BringDown,       GoalTarget::Pennivale,
      GoalTarget::RescueVS,    GoalTarget::RescueMouse,   GoalTarget::RescueGingerMan, GoalTarget::BonusRoulette,
      GoalTarget::BonusScore,  GoalTarget::Jelly,         GoalTarget::Digging,         GoalTarget::CollectCracker};
  return modes;
}

std::string MapToolTopMenu::EpisodeLabel(int episode) {
  return std::to_string(episode) + " (" + std::to_string(kLevelsPerEpisode * episode - (kLevelsPerEpisode - 1)) +
         "~" + std::to_string(kLevelsPerEpisode * episode) + ")";
}

// A gid the catalogue does not hold gets the plain label, the same as a level with a goal. The
// mark is exactly a space and an X, because RecvReloadCurrentMapData cuts two characters off again
// after a save.
std::string MapToolTopMenu::LevelLabel(const LevelCatalogue& catalogue, int32_t gid) {
  std::string label = "LEVEL " + std::to_string(gid);
  const auto row = catalogue.dicServerGameData.find(gid);
  if (row != catalogue.dicServerGameData.end() && row->second.game_mode == static_cast<int32_t>(GoalTarget::NotAssign))
    label += " X";
  return label;
}

// ---------------------------------------------------------------- the bar

void MapToolTopMenu::Start() {
  // Goals missing here, such as Score, have no panel. The table holds copies of the references, so
  // the ModeSubMenu fields have to be set before Start runs.
  dicModeSubMenu = {{GoalTarget::BringDown, ModeSubMenuBringDown},     {GoalTarget::CollectCracker, ModeSubMenuBringDown},
                    {GoalTarget::Pennivale, ModeSubMenuPennivale},     {GoalTarget::RescueVS, ModeSubMenuRescueVS},
                    {GoalTarget::BonusRoulette, ModeSubMenuBonus},     {GoalTarget::BonusScore, ModeSubMenuBonus},
                    {GoalTarget::Digging, ModeSubMenuDigging}};
  InitUI();
}

void MapToolTopMenu::InitUI() {
  if (engine::Dropdown* levels = DropDownLevel.Get()) {
    levels->options.clear();
    for (int n = 1; n <= kStartLevelEntries; ++n) levels->options.push_back("LEVEL " + std::to_string(n));
    levels->RefreshShownValue();
  }
  if (engine::Dropdown* modes = DropDownGameMode.Get()) {
    modes->options.clear();
    for (GoalTarget mode : GameModes()) modes->options.emplace_back(BoardCodeTable::GoalTargetName(mode));
    modes->RefreshShownValue();
  }
  if (engine::Dropdown* moves = DropDownMoveCount.Get()) {
    moves->options.clear();
    // Entry 0 is one move, so Reset subtracts one and OnSelectDropDownMoveCount adds it back: 25
    // moves select entry 24, which reads "25 MOVE".
    for (int n = 1; n <= kMoveEntries; ++n) moves->options.push_back(std::to_string(n) + " MOVE");
    moves->RefreshShownValue();
  }
  for (const auto& slot : ObjCollectInfos)
    if (engine::GameObject* go = slot.Get()) go->SetActive(false);
  for (const auto* line : {&TextEditorLogPrev, &TextEditorLogLast})
    if (engine::Text* text = line->Get()) text->text.clear();
}

void MapToolTopMenu::Reset() {
  const MapData* level = MapToolManager::Level();
  if (level == nullptr) return;
  if (engine::Dropdown* modes = DropDownGameMode.Get())
    modes->SetValueWithoutNotify(static_cast<int>(level->target) + 1);
  if (engine::Dropdown* moves = DropDownMoveCount.Get()) moves->SetValueWithoutNotify(level->moveCount - 1);
  for (size_t i = 0; i < InputTextScore.size(); ++i)
    if (engine::InputField* field = InputTextScore[i].Get()) field->SetTextWithoutNotify(std::to_string(level->scorePoint[i]));
  // Hide every panel first and show one afterwards. BringDown and CollectCracker point at the same
  // panel, so switching each entry on or off in a single pass could hide it again through the
  // other goal's entry.
  for (const auto& [mode, panel] : dicModeSubMenu)
    if (engine::GameObject* go = panel.Get()) go->SetActive(false);
  if (const auto shown = dicModeSubMenu.find(level->target); shown != dicModeSubMenu.end())
    if (engine::GameObject* go = shown->second.Get()) go->SetActive(true);
}

// A slot shows only for a goal with a nonzero count whose block has a picture from the manager.
// With no model or no manager, every slot is hidden.
void MapToolTopMenu::RefreshCollect() {
  const MapData* level = MapToolManager::Level();
  const MapToolManager* manager = MapToolManager::Existing();
  for (size_t i = 0; i < ObjCollectInfos.size(); ++i) {
    engine::GameObject* slot = ObjCollectInfos[i].Get();
    if (slot == nullptr) continue;
    std::optional<std::string> picture;
    const MapDataCollectBlock* goal = level != nullptr ? &level->collectBlocks[i] : nullptr;
    if (goal != nullptr && goal->count != 0 && manager != nullptr) picture = manager->GetBlockSprite(goal->blockType);
    slot->SetActive(picture.has_value());
    if (!picture) continue;
    if (engine::Image* image = ImageCollectBlock[i].Get()) image->sprite = *picture;
    if (engine::Text* text = TextCollectCount[i].Get()) text->text = std::to_string(goal->count);
  }
}

// Has to run again after the manager's loaded flag or the model's goal changes. With no manager
// all three buttons are off.
void MapToolTopMenu::RefreshSaveAndPlayButtonInteractive() {
  const MapToolManager* manager = MapToolManager::Existing();
  const bool loaded = manager != nullptr && manager->loaded;
  const MapData* level = MapToolManager::Level();
  const bool usable = loaded && level != nullptr && level->target != GoalTarget::NotAssign;
  if (engine::Button* save = ButtonSaveMobile.Get()) save->SetInteractable(usable);
  if (engine::Button* play = ButtonPlay.Get()) play->SetInteractable(usable);
  if (engine::Button* episode = ButtonNewEpisode.Get()) episode->SetInteractable(loaded);
}

void MapToolTopMenu::ToggleScoreDetailPanel(bool changed) {
  if (engine::GameObject* panel = ObjScorePanel.Get()) panel->SetActive(changed);
}

void MapToolTopMenu::OnValueChangedInputScore(int index) {
  MapData* level = MapToolManager::Level();
  if (level == nullptr || index < 0 || index >= static_cast<int>(InputTextScore.size())) return;
  const engine::InputField* field = InputTextScore[static_cast<size_t>(index)].Get();
  // An emptied field leaves the stored score alone, so clearing it to type a new number does not
  // write a zero in between.
  if (field == nullptr || field->GetText().empty()) return;
  level->scorePoint[static_cast<size_t>(index)] = field->IntValue(0);
}

void MapToolTopMenu::OnSelectDropDownGameMode(int index) {
  MapData* level = MapToolManager::Level();
  if (level == nullptr || index < 0 || index >= static_cast<int>(GameModes().size())) return;
  level->target = GameModes()[static_cast<size_t>(index)];
  for (const auto& [mode, panel] : dicModeSubMenu)
    if (engine::GameObject* go = panel.Get()) go->SetActive(false);
  if (const auto shown = dicModeSubMenu.find(level->target); shown != dicModeSubMenu.end())
    if (engine::GameObject* go = shown->second.Get()) go->SetActive(true);
  RefreshSaveAndPlayButtonInteractive();
}

void MapToolTopMenu::OnSelectDropDownMoveCount(int index) {
  MapData* level = MapToolManager::Level();
  if (level == nullptr || index < 0) return;
  // Both counts are set together, so orgMoveCount stays equal to the chosen limit: entry 0 stores
  // 1 in each.
  level->moveCount = level->orgMoveCount = index + 1;
}

void MapToolTopMenu::OnPressButtonPrevLevel() {
  if (engine::Dropdown* levels = DropDownLevel.Get()) levels->SetValue(levels->Value() - 1);
}

void MapToolTopMenu::OnPressButtonNextLevel() {
  if (engine::Dropdown* levels = DropDownLevel.Get()) levels->SetValue(levels->Value() + 1);
}

// ---------------------------------------------------------------- level lists

void MapToolTopMenu::ResetEpisodeList(int maxSize) {
  if (engine::Dropdown* episodes = DropDownEpisode.Get()) {
    episodes->options.clear();
    for (int n = 1; n <= maxSize; ++n) episodes->options.push_back(EpisodeLabel(n));
    episodes->RefreshShownValue();
  }
  ResetLevelList(0, 1);
}

// Setting the model's gid to 0 makes OnPressButtonSave refuse it, so the old level cannot be saved
// while the list already shows other levels. ChangeLevel ends that state by putting a new model in
// place.
void MapToolTopMenu::ResetLevelList(int /*episode*/, int startLevel) {
  if (engine::Dropdown* levels = DropDownLevel.Get()) {
    levels->options.clear();
    const LevelCatalogue& catalogue = Manager()->catalogue;
    for (int i = 0; i < kLevelsPerEpisode; ++i) levels->options.push_back(LevelLabel(catalogue, startLevel + i));
    levels->RefreshShownValue();
  }
  // No level is chosen until the level change that follows.
  if (MapData* level = MapToolManager::Level()) level->gid = 0;
  RefreshSaveAndPlayButtonInteractive();
}

void MapToolTopMenu::OnSelectDropDownEpisode(int index) {
  ResetLevelList(index, kLevelsPerEpisode * index + 1);
  // Reads the episode from its picker, which must already stand at index. The level is loaded
  // directly and the level picker moved silently afterwards, so no change notice loads it a second
  // time.
  OnSelectDropDownLevel(0);
  if (engine::Dropdown* levels = DropDownLevel.Get()) {
    if (levels->Value() != 0) levels->SetValueWithoutNotify(0);
    levels->RefreshShownValue();
  }
}

void MapToolTopMenu::OnSelectDropDownLevel(int index) {
  const engine::Dropdown* episodes = DropDownEpisode.Get();
  const int episode = episodes != nullptr ? episodes->Value() : 0;
  // Gids run on across episodes and start at 1. With 20 levels to an episode, for instance,
  // episode entry 2 and level entry 4 give 40 + 4 + 1 = 45.
  ChangeLevel(kLevelsPerEpisode * episode + index + 1);
}

void MapToolTopMenu::ChangeLevel(int32_t gid) {
  MapToolManager* manager = Manager();
  // The new level is built aside and put in place only when complete, so a LevelDataError leaves
  // the current model standing. After an episode change that model has gid 0 and cannot be saved.
  std::unique_ptr<MapData> model;
  try {
    // Thrown here so that a gid below 1 takes the same path as unreadable data: a log line, a
    // message and refreshed buttons.
    if (gid < 1) throw LevelDataError("level " + std::to_string(gid) + " is below 1");
    model = std::make_unique<MapData>(manager->catalogue, gid);
  } catch (const LevelDataError& e) {
    engine::Log::Warning(std::string("editor: level ") + std::to_string(gid) + " does not read: " + e.what());
    manager->SetMessageLog(std::string(MapToolMessages::kBadLevel) + ": " + e.what());
    RefreshSaveAndPlayButtonInteractive();
    return;
  }
  MapData::main = std::move(model);
  manager->ChangeLevel();
  // The road's and the digging's sub-level lists belong to the mode panels.
  Reset();
  RefreshCollect();
  RefreshSaveAndPlayButtonInteractive();
}

// ---------------------------------------------------------------- save

void MapToolTopMenu::FailSequence(const std::string& message) { MapToolMessages::Fail(message); }

void MapToolTopMenu::OnPressButtonSaveMobile() {
  PopupManager::Instance()->OpenCommonPopup(PopupType::PopupCommonYesNo, MapToolMessages::kSaveTitle,
                                            MapToolMessages::kSaveAsk, {}, [this] { OnPopupSaveYes(); });
}

void MapToolTopMenu::OnPressButtonSave() {
  MapToolManager* manager = Manager();
  MapData* level = MapToolManager::Level();
  // Checked before the veil goes up, so a refusal only leaves a message. The gid test catches a
  // list that was rebuilt without a level being loaded.
  if (!manager->loaded || level == nullptr || level->gid < 1 || level->target == GoalTarget::NotAssign) {
    manager->SetMessageLog(MapToolMessages::kNotLoaded);
    return;
  }
  UIManager::Instance()->ShowLoading();
  // This comes before the counts are compared and the row is built, since both must describe the
  // boards that are really sent.
  if (level->SubMapCount() >= 2 && !Keeps(level->target)) level->SetCurrentOneMap();
  // Sub-boards saved by place: after any removal the places moved, so every
  // row goes again from a clean level.
  clearAllMap = level->SubMapCount() < level->receivedServerMapCount || level->subMapRemoved;
  // Three boards received and two left shows in the count, but removing one and adding another
  // keeps it at three, and only subMapRemoved tells. Boards marked new go out with mid 0.
  if (clearAllMap)
    for (const auto& board : level->listBoardData) board->isNewMap = true;
  auto req = std::make_shared<ReqPacketSaveGameData>(LevelRowMaker::LevelRow(*level));
  req->type = level->isNewLevel ? "IN" : "UP";
  reqSaveMapIndex = 0;
  NetRequestSaveGameData::Request(
      req, {this, [this](const std::optional<ResPacketSaveGameData>& answer) { RecvSaveGameData(answer); }},
      MapToolMessages::Dropped(this));
}

void MapToolTopMenu::RecvSaveGameData(const std::optional<ResPacketSaveGameData>& res) {
  if (!res || !res->Confirmed()) {
    FailSequence(Refusal(MapToolMessages::kSaveGameFailed, res));
    return;
  }
  // The server has the level now: a retry after a later failure updates it.
  if (MapData* level = MapToolManager::Level()) level->isNewLevel = false;
  // Without a clear the sub-boards follow at once. Otherwise they wait for RecvClearAllMapData, or
  // the clear could remove rows just saved.
  if (!clearAllMap) {
    RequestSaveMapData(reqSaveMapIndex);
    return;
  }
  const MapData* level = MapToolManager::Level();
  NetRequestSaveMapData::RequestClearAllMap(
      std::make_shared<ReqPacketClearAllMapData>(level != nullptr ? level->gid : 0),
      {this, [this](const std::optional<ResPacketSaveMapData>& answer) { RecvClearAllMapData(answer); }},
      MapToolMessages::Dropped(this));
}

void MapToolTopMenu::RecvClearAllMapData(const std::optional<ResPacketSaveMapData>& res) {
  if (!res || !res->Confirmed()) {
    FailSequence(Refusal(MapToolMessages::kClearMapFailed, res));
    return;
  }
  // Dropped only once the server has confirmed the clear, so a failure before this point makes the
  // next save clear again.
  if (MapData* level = MapToolManager::Level()) level->subMapRemoved = false;
  RequestSaveMapData(reqSaveMapIndex);
}

void MapToolTopMenu::RequestSaveMapData(int subMapIndex) {
  const MapData* level = MapToolManager::Level();
  if (level == nullptr || subMapIndex < 0 || subMapIndex >= level->SubMapCount()) return;
  const MapBoardData& board = *level->listBoardData[static_cast<size_t>(subMapIndex)];
  // A new board goes with mid 0; a board the server has goes by its place, so index 2 is sent as
  // mid 3. This holds only while places have not shifted, which is why a removal forces the full
  // clear.
  const int32_t mid = board.isNewMap ? 0 : subMapIndex + 1;
  auto req = std::make_shared<ReqPacketSaveMapData>(LevelRowMaker::MapRow(level->gid, mid, level->target, board));
  NetRequestSaveMapData::Request(
      req, {this, [this](const std::optional<ResPacketSaveMapData>& answer) { RecvSaveMapData(answer); }},
      MapToolMessages::Dropped(this));
}

void MapToolTopMenu::RecvSaveMapData(const std::optional<ResPacketSaveMapData>& res) {
  if (!res || !res->Confirmed()) {
    FailSequence(Refusal(MapToolMessages::kSaveMapFailed, res));
    return;
  }
  MapData* level = MapToolManager::Level();
  if (level == nullptr) return;
  // Only a confirmed row is no longer new: a failed one is inserted again next time.
  if (reqSaveMapIndex >= 0 && reqSaveMapIndex < level->SubMapCount())
    level->listBoardData[static_cast<size_t>(reqSaveMapIndex)]->isNewMap = false;
  // Moves on only after a confirmed answer. With three boards it goes 1, 2, 3, and at 3 no board
  // is left, so the reload follows.
  ++reqSaveMapIndex;
  if (reqSaveMapIndex < level->SubMapCount()) {
    RequestSaveMapData(reqSaveMapIndex);
    return;
  }
  NetRequestLoadGameData::Request(
      level->gid, {this, [this](const std::optional<ResPacketLoadGameData>& answer) { RecvReloadCurrentGameData(answer); }},
      MapToolMessages::Dropped(this));
}

void MapToolTopMenu::RecvReloadCurrentGameData(const std::optional<ResPacketLoadGameData>& res) {
  MapData* level = MapToolManager::Level();
  if (level == nullptr) return;
  // Points into the answer, so it is good only during this call. If several rows carry the gid,
  // the last one counts; if none does, the reload has failed.
  const PacketGameLevelData* row = nullptr;
  if (res && res->game)
    for (const PacketGameLevelData& r : *res->game)
      if (r.gid == level->gid) row = &r;
  if (row == nullptr) {
    FailSequence(MapToolMessages::kReloadGameFailed);
    return;
  }
  level->isNewLevel = false;
  Manager()->catalogue.UpdateServerGameData(level->gid, {*row});
  // The count the next save compares with: fewer boards than this then call for a clear.
  level->receivedServerMapCount = row->map_count;
  NetRequestLoadMapData::Request(
      level->gid, {this, [this](const std::optional<ResPacketLoadMapData>& answer) { RecvReloadCurrentMapData(answer); }},
      MapToolMessages::Dropped(this));
}

void MapToolTopMenu::RecvReloadCurrentMapData(const std::optional<ResPacketLoadMapData>& res) {
  const MapData* level = MapToolManager::Level();
  if (level == nullptr) return;
  if (!res || !res->map || res->map->empty()) {
    FailSequence(MapToolMessages::kReloadMapFailed);
    return;
  }
  MapToolManager* manager = Manager();
  manager->catalogue.UpdateServerMapData(level->gid, *res->map);
  UIManager::Instance()->HideLoading();
  if (engine::Dropdown* levels = DropDownLevel.Get()) {
    const int value = levels->Value();
    if (value >= 0 && value < static_cast<int>(levels->options.size())) {
      std::string& entry = levels->options[static_cast<size_t>(value)];
      // A level can be saved only with a goal, so its mark has to go: "LEVEL 12 X" has 10
      // characters and is cut at 8. A label without the mark ends in a digit and stays as it is.
      if (entry.size() >= 2 && entry.back() == 'X') entry.erase(entry.size() - 2);
      levels->RefreshShownValue();
    }
  }
  manager->SetMessageLog(MapToolMessages::kSaved);
}

// ---------------------------------------------------------------- new episode

void MapToolTopMenu::OnPressButtonNewEpisode() {
  PopupManager::Instance()->OpenCommonPopup(PopupType::PopupCommonYesNo, MapToolMessages::kNewEpisodeTitle,
                                            MapToolMessages::kNewEpisodeAsk, {}, [this] { OnPressNewEpisodeYes(); });
}

void MapToolTopMenu::OnPressNewEpisodeYes() {
  MapToolManager* manager = Manager();
  // Numbered after the last episode the server holds: only known after a whole load.
  if (!manager->loaded) {
    manager->SetMessageLog(MapToolMessages::kNotLoaded);
    return;
  }
  UIManager::Instance()->ShowLoading();
  newEpisodeSubLevelIndex = 0;
  newEpisodeSubMapIndex = 0;
  // With 20 levels to an episode and MaxEpisode at 3, the first new gid would be 61. It is fixed
  // once here, so every later request of the run counts from the same start.
  newEpisodeFirstGid_ = manager->catalogue.MaxEpisode * kNewEpisodeLevels + 1;
  // SendNewEpisode takes the board for every new level from the model's first board, so a model
  // has to exist and be reset before the first request.
  if (MapToolManager::Level() == nullptr) MapData::main = std::make_unique<MapData>();
  manager->MapDataReset();
  SendNewEpisode();
}

// Called once to start and again from each confirmed answer; the two counters tell where it
// stands. All level rows go first, then one sub-board for each level. With 20 levels that makes 40
// requests.
void MapToolTopMenu::SendNewEpisode() {
  if (newEpisodeSubLevelIndex < kNewEpisodeLevels) {
    MapData blank;
    blank.target = GoalTarget::NotAssign;
    blank.gid = newEpisodeFirstGid_ + newEpisodeSubLevelIndex;
    auto req = std::make_shared<ReqPacketSaveGameData>(LevelRowMaker::LevelRow(blank));
    req->type = "IN";
    NetRequestSaveGameData::Request(
        req, {this, [this](const std::optional<ResPacketSaveGameData>& answer) { WaitNetworkNewEpisode(answer); }},
        MapToolMessages::Dropped(this));
    return;
  }
  if (newEpisodeSubMapIndex < kNewEpisodeLevels) {
    const MapData* level = MapToolManager::Level();
    if (level == nullptr) return;
    // Mid 0 sends the board as a new row, as in RequestSaveMapData. The gid comes from the
    // counter, not from the model, which only lends its board.
    auto req = std::make_shared<ReqPacketSaveMapData>(LevelRowMaker::MapRow(
        newEpisodeFirstGid_ + newEpisodeSubMapIndex, 0, GoalTarget::NotAssign, *level->listBoardData.front()));
    NetRequestSaveMapData::Request(
        req, {this, [this](const std::optional<ResPacketSaveMapData>& answer) { WaitNetworkNewEpisodeSendMap(answer); }},
        MapToolMessages::Dropped(this));
    return;
  }
  UIManager::Instance()->HideLoading();
  Manager()->WaitLoadData();
}

void MapToolTopMenu::WaitNetworkNewEpisode(const std::optional<ResPacketSaveGameData>& res) {
  if (!res || !res->Confirmed()) {
    FailSequence(Refusal(MapToolMessages::kNewEpisodeFailed, res));
    return;
  }
  // Moved on only after a confirmed answer, so the next call sends the following level, or the
  // first sub-board once the last level is in.
  ++newEpisodeSubLevelIndex;
  SendNewEpisode();
}

void MapToolTopMenu::WaitNetworkNewEpisodeSendMap(const std::optional<ResPacketSaveMapData>& res) {
  if (!res || !res->Confirmed()) {
    FailSequence(Refusal(MapToolMessages::kNewEpisodeFailed, res));
    return;
  }
  ++newEpisodeSubMapIndex;
  SendNewEpisode();
}

// ---------------------------------------------------------------- test play

bool MapToolTopMenu::CheckTestPlay() {
  const MapData* level = MapToolManager::Level();
  if (level == nullptr) return false;
  if (level->target != GoalTarget::Pennivale) return true;
  for (const auto& board : level->listBoardData) {
    bool backTile = false;
    // Both loops stop at the first cell above 0, as one back tile is enough for the board. The
    // first board without any opens the alarm and ends the check.
    for (int x = 0; x < board->width && !backTile; ++x)
      for (int y = 0; y < board->height && !backTile; ++y) backTile = board->rockCandyTile.Get(x, y, 0) > 0;
    if (!backTile) {
      PopupManager::Instance()->OpenCommonPopup(PopupType::PopupCommonAlarm, MapToolMessages::kError,
                                                MapToolMessages::kNoBackTile);
      return false;
    }
  }
  return true;
}

void MapToolTopMenu::OnPressButtonGamePlay() {
  SoundSFX::Play(SFXIndex::ButtonClick);
  // A failed check stays in the editor. InitTestGamePlay comes before LoadScene, so that the test
  // is set up by the time the game scene is asked for.
  if (!CheckTestPlay()) return;
  Manager()->InitTestGamePlay();
  SceneControlManager::Instance()->LoadScene(SceneType::Game);
}
