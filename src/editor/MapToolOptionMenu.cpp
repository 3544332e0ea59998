/*
 * Sets up the option panel, slides it, and copies and pastes a level by its number. Start brings
 * the toggle, the build number, the paste button and the manager's selected indexes into line,
 * then sets the load going. The copy handler stores the edited level's gid in clipBoardCopyLevel,
 * and the paste handler reads it later, with 0 meaning nothing has been copied.
 */
#include "editor/MapToolOptionMenu.h"

#include <string>

#include "data/PlayerDataManager.h"
#include "editor/MapToolManager.h"
#include "editor/MapToolMessages.h"
#include "editor/MapToolTopMenu.h"
#include "engine/Screen.h"
#include "engine/Tween.h"
#include "foundation/BuildNumber.h"
#include "level/LevelDataError.h"
#include "level/LevelRowMaker.h"

void MapToolOptionMenu::Start() {
  // Cross-multiplied in whole numbers so that a 4:3 screen matches exactly: 1024 by 768 gives 3072
  // on both sides.
  const bool tablet = engine::Screen::Width() * 3 == engine::Screen::Height() * 4 ||
                      (PlayerDataManager::Instance() != nullptr && PlayerDataManager::Instance()->IsIPad);
  if (tablet) {
    if (engine::GameObject* panel = ViewPanel.Get()) panel->SetLocalPosition({kHiddenX, 0, 0});
    // Set without notifying, so the toggle agrees with the panel's place and its listeners start
    // no slide.
    if (engine::Toggle* toggle = ToggleShowButton.Get()) toggle->SetIsOnWithoutNotify(false);
  } else if (engine::Toggle* toggle = ToggleShowButton.Get()) {
    toggle->SetIsOnWithoutNotify(true);
  }
  if (engine::Text* build = TextBuildNumber.Get()) build->text = BuildNumber::GetSVNRevision();
  if (engine::Button* paste = ButtonLevelPaste.Get()) paste->SetInteractable(clipBoardCopyLevel > 0);

  MapToolManager* manager = MapToolManager::Instance();
  if (manager->topMenu != nullptr) {
    // The selection is taken from the dropdowns before the load is started below.
    if (const engine::Dropdown* episodes = manager->topMenu->DropDownEpisode.Get())
      manager->CurrentSelectEpisodeIndex = episodes->Value();
    if (const engine::Dropdown* levels = manager->topMenu->DropDownLevel.Get())
      manager->CurrentSelectLevelIndex = levels->Value();
  }
  manager->catalogue.MaxEpisode = 0;
  manager->WaitLoadData();
}

void MapToolOptionMenu::OnPressShowButton(bool changed) {
  if (engine::GameObject* panel = ViewPanel.Get())
    engine::Tweens::LocalMoveX(panel, changed ? kShownX : kHiddenX, kSlideSeconds);
}

void MapToolOptionMenu::OnPressLevelCopy() {
  const MapData* level = MapToolManager::Level();
  if (level == nullptr || level->gid < 1) return;
  // Only the number is kept, not the map, so a paste works from the catalogue.
  clipBoardCopyLevel = level->gid;
  if (engine::Button* paste = ButtonLevelPaste.Get()) paste->SetInteractable(true);
  MapToolManager::Instance()->SetMessageLog(
      MapToolMessages::Format(MapToolMessages::kCopiedFormat, std::to_string(clipBoardCopyLevel)));
}

void MapToolOptionMenu::OnPressLevelPaste() {
  MapToolManager* manager = MapToolManager::Instance();
  const MapData* level = MapToolManager::Level();
  if (level == nullptr || level->gid < 1 || clipBoardCopyLevel < 1) return;
  try {
    LevelRowMaker::CopyAndPasteGameData(manager->catalogue, level->gid, clipBoardCopyLevel);
  } catch (const LevelDataError& e) {
    // A level data error ends the paste here, so the message for a finished paste is not shown.
    manager->SetMessageLog(std::string(MapToolMessages::kBadLevel) + ": " + e.what());
    return;
  }
  manager->SetMessageLog(MapToolMessages::Format(MapToolMessages::kPastedFormat, std::to_string(clipBoardCopyLevel)));
}
