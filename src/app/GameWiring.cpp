#include "app/GameWiring.h"

#include <string>
#include <utility>

#include "board/BoardManager.h"
#include "board/MapData.h"
#include "board/pieces/PieceSprites.h"
#include "data/GameDataLoadManager.h"
#include "data/PlayerDataManager.h"
#include "data/ServerDataTable.h"
#include "engine/Pools.h"
#include "engine/Scene.h"
#include "engine/SpawnPool.h"
#include "net/NetworkManager.h"
#include "platform/InternetReachabilityVerifier.h"
#include "services/AdNetworkManager.h"
#include "services/AppEventManager.h"
#include "ui/PopupManager.h"
#include "ui/SceneControlManager.h"

namespace {

bool IsScene(SceneType type) { return SceneControlManager::CurrentSceneType == type; }

}  // namespace

void GameWiring::Install() {
  // The pictures of the pieces, the icons and the goal badges, for every scene.
  PieceSprites::Register();

  MapData::hooks.isEditorScene = [] { return IsScene(SceneType::MapTool); };
  MapData::hooks.openAlert = [](const std::string& title, const std::string& text) {
    PopupManager::Instance()->OpenCommonPopup(PopupType::PopupCommonAlarm, title, text);
  };
  MapData::hooks.loadLevelRowsFromLocalFile = [] { return ServerDataTable::Instance()->LoadGameLevelDataFromLocalFile(); };
  MapData::hooks.boardSpecialGenerators = []() -> std::map<BoardPosition, MapDataGeneratorSpecialDrop>* {
    return BoardManager::main != nullptr ? &BoardManager::main->dicGeneratorSpecialDrop : nullptr;
  };
  MapData::hooks.returnEffectToPool = [](engine::GameObject* object) {
    if (engine::SpawnPool* pool = engine::Pools::Find("GamePlaying")) pool->Despawn(object);
  };

  PlayerDataManager::hooks.maxLevel = [] { return ServerDataTable::MAX_LEVEL; };
  PlayerDataManager::hooks.loadTableFromLocalFile = [] { ServerDataTable::Instance()->LoadTableFromLocalFile(); };
  PlayerDataManager::hooks.isGameScene = [] { return IsScene(SceneType::Game); };
  PlayerDataManager::hooks.isMapToolScene = [] { return IsScene(SceneType::MapTool); };
  PlayerDataManager::hooks.selectInterstitialCountryAD = [] { AdNetworkManager::SelectedInterstitialCountryAD = true; };
  PlayerDataManager::hooks.sendAppEventCoinEarned = [](int32_t gid, int32_t before, int32_t got, int32_t after,
                                                       ItemEarnedBy earnedBy) {
    AppEventManager::Send("COIN_EARNED_M", {{"LEVEL", std::to_string(gid)},
                                            {"COIN_BEFORE", std::to_string(before)},
                                            {"HOW_MANY_COINS", std::to_string(got)},
                                            {"COIN_AFTER", std::to_string(after)},
                                            {"EARNED_BY", std::to_string(static_cast<int>(earnedBy))}});
  };

  NetworkManager::hooks.currentNetStatus = [] {
    auto* irv = engine::SceneManager::FindObjectOfType<platform::InternetReachabilityVerifier>();
    return irv != nullptr ? static_cast<int>(irv->Status()) : 0;
  };

  GameDataLoadManager::hooks.isLobbyScene = [] { return IsScene(SceneType::Lobby); };
  GameDataLoadManager::hooks.isTitleScene = [] { return IsScene(SceneType::Title); };
  GameDataLoadManager::hooks.isLoadingScene = [] { return SceneControlManager::IsLoadingScene; };
  GameDataLoadManager::hooks.openCommonInfo = [](const std::string& titleKey, const std::string& descKey,
                                                 std::function<void()> onClose) {
    PopupManager::Instance()->OpenCommonPopup(PopupType::PopupCommonInfo, titleKey, descKey, onClose, onClose);
  };
  GameDataLoadManager::hooks.sendDailyPlayerStatus = [] { AppEventManager::Send("DAILY_PLAYER_STATUS"); };
  GameDataLoadManager::hooks.loadLobbyScene = [] { SceneControlManager::Instance()->LoadScene(SceneType::Lobby); };
  GameDataLoadManager::hooks.reloadLobby = [] {
    PopupManager::Instance()->CloseAllPopup(false);
    SceneControlManager::Instance()->RemoveCurrentScene();
    SceneControlManager::Instance()->LoadScene(SceneType::Lobby, SceneChangeEffect::None);
  };
}
