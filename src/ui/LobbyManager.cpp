/*
 * Notes the app version under a key while none is stored yet, refreshes the lobby flags on each
 * activation, and starts the player's current level from a button.
 */
#include "ui/LobbyManager.h"

#include "board/GameMain.h"
#include "data/PlayerDataManager.h"
#include "engine/Prefs.h"
#include "foundation/GlobalSetting.h"
#include "foundation/SoundSFX.h"
#include "ui/SceneControlManager.h"
#include "ui/UILevelBallButtonEvent.h"

void LobbyManager::Start() {
  if (!engine::Prefs::HasKey(KEY_FIRST_INSTALLED_VERSION))
    engine::Prefs::SetString(KEY_FIRST_INSTALLED_VERSION, GlobalSetting::ConfigData.AppVersion);
}

void LobbyManager::OnEnable() {
  // A routine left from an earlier activation is stopped first, so two runs of Init do not
  // overlap.
  StopAllRoutines();
  StartRoutine(Init());
}

engine::Routine LobbyManager::Init() {
  isFirstLoad = false;
  isInit = true;
  co_await engine::NextFrame{};
}

void LobbyManager::OnPressStartLevel() {
  SoundSFX::Play(SFXIndex::ButtonClick);
  PlayerDataManager* player = PlayerDataManager::Instance();
  // The level is noted as last played before the scene change begins.
  player->lastPlayedLevel = player->CurrentLevelNo;
  SceneControlManager::Instance()->LoadScene(SceneType::Game, SceneChangeEffect::Color, {0, 0, 0, 0});
  UILevelBallButtonEvent::PrepareLevel(player->CurrentLevelNo);
  GameMain::CompleteGameStart();
}

engine::Routine LobbyManager::processStageClearEffect() {
  co_await engine::NextFrame{};
  co_await engine::NextFrame{};
}
