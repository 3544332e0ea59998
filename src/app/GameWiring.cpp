#include "app/GameWiring.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/FirstLoadScene.h"
#include "board/AnimationAssistant.h"
#include "board/BoardManager.h"
#include "board/GameMain.h"
#include "board/LevelRowMaker.h"
#include "board/boosters/Booster.h"
#include "board/MapData.h"
#include "board/pieces/AnimationController.h"
#include "board/pieces/PieceSprites.h"
#include "data/GameDataLoadManager.h"
#include "data/PlayerDataManager.h"
#include "data/ServerDataTable.h"
#include "engine/Log.h"
#include "engine/Pools.h"
#include "engine/Scene.h"
#include "engine/SpawnPool.h"
#include "foundation/IRVManager.h"
#include "foundation/MarketVersionChecker.h"
#include "foundation/LocalizingStringManager.h"
#include "foundation/LocalizingText.h"
#include "net/NetCommonData.h"
#include "net/NetworkManager.h"
#include "services/AdNetworkManager.h"
#include "services/AppEventManager.h"
#include "engine/Text.h"
#include "platform/SystemBrowser.h"
#include "ui/CPanelGameUI.h"
#include "ui/InGameUIBoosterUsingGuide.h"
#include "ui/InGameUIOrientationVariable.h"
#include "ui/LobbyManager.h"
#include "ui/PopupManager.h"
#include "ui/PopupGameMessageStart.h"
#include "ui/PopupGameStart.h"
#include "ui/PopupInGameItemStore.h"
#include "ui/SceneControlManager.h"
#include "ui/UIManager.h"
#include "ui/UILevelBallButtonEvent.h"

namespace {

bool IsScene(SceneType type) { return SceneControlManager::CurrentSceneType == type; }

InGameUIBoosterUsingGuide* HudBoosterGuide() {
  CPanelGameUI* hud = CPanelGameUI::Instance();
  InGameUIOrientationPortrait* layout = hud != nullptr ? hud->varPortrait.Get() : nullptr;
  return layout != nullptr ? layout->boosterUsingGuide.Get() : nullptr;
}

template <class Hooks>
void AddUnset(std::vector<std::string>& out, const char* table, const Hooks& hooks) {
  for (const HookState& state : hooks.States())
    if (!state.set) out.push_back(std::string(table) + "." + state.name);
}

}  // namespace

void GameWiring::Install() {
  // The pictures of the pieces, the icons and the goal badges, for every scene.
  PieceSprites::Register();
  InstallServerLink();
  InstallLevelModel();

  UILevelBallButtonEvent::readLevel = &FirstLoadScene::ReadLevelIfItReads;
  UILevelBallButtonEvent::prepareLevel = &FirstLoadScene::PrepareLevel;
  PopupGameStart::prepareLevel = FirstLoadScene::PrepareLevel;
  GameMain::sessionHooks.getMoveCountByAD = [] { return PopupGameMessageStart::GetMoveCountByAD; };
  GameMain::sessionHooks.setLobbyAfterFailed = [](bool failed) { LobbyManager::afterFailed = failed; };
  BoardManager::subBoardHooks.enableGameCameraMasking = [](int kind) {
    if (CPanelGameUI* hud = CPanelGameUI::Instance())
      hud->EnableGameCameraMasking(static_cast<CPanelGameUI::GameCameraMaskingType>(kind));
  };
  BoardManager::subBoardHooks.disableGameCameraMasking = [] {
    if (CPanelGameUI* hud = CPanelGameUI::Instance()) hud->DisableGameCameraMasking();
  };
  GameMain::sessionHooks.removeTutorialOutlineEffect = [] {
    if (BoardManager::main != nullptr) BoardManager::main->RemoveTutorialOutlineEffect();
  };
  GameMain::shuffleHooks.tutorialOutlineShown = [] {
    return BoardManager::main != nullptr && BoardManager::main->enabledTutorialOutlineEffect;
  };
  // The rating question's yes opens the game's store page.
  GameMain::resultHooks.openStoreUrl = [] { platform::SystemBrowser::OpenURL(UIManager::StoreURL()); };
  GameMain::sessionHooks.processIdleAnimation = [] { AnimationController::Instance()->ProcessAnimation(); };
  // The digging scroll's measures for the level controller.
  GameMain::sessionHooks.searchHighestDigBlock = [] {
    return BoardManager::main != nullptr ? BoardManager::main->SearchHighestDigBlock() : 0;
  };
  GameMain::sessionHooks.digCheckLineDataIndexEnd = [] {
    return BoardManager::main == nullptr || BoardManager::main->DigCheckLineDataIndexEnd();
  };
  MapData::hooks.isEditorScene = [] { return IsScene(SceneType::MapTool); };
  MapData::hooks.openAlert = [](const std::string& title, const std::string& text) {
    PopupManager::Instance()->OpenCommonPopup(PopupType::PopupCommonAlarm, title, text);
  };
  MapData::hooks.boardSpecialGenerators = []() -> std::map<BoardPosition, MapDataGeneratorSpecialDrop>* {
    return BoardManager::main != nullptr ? &BoardManager::main->dicGeneratorSpecialDrop : nullptr;
  };
  MapData::hooks.returnEffectToPool = [](engine::GameObject* object) {
    if (engine::SpawnPool* pool = engine::Pools::Find("GamePlaying")) pool->Despawn(object);
  };

  PlayerDataManager::hooks.countryLookup = NetworkManager::GetText;
  PlayerDataManager::hooks.syncUserDataToServer = [] {
    if (NetworkManager* link = NetworkManager::Instance()) link->SyncUserDataToServer();
  };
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

  GameDataLoadManager::hooks.isLobbyScene = [] { return IsScene(SceneType::Lobby); };
  GameDataLoadManager::hooks.isTitleScene = [] { return IsScene(SceneType::Title); };
  GameDataLoadManager::hooks.isLoadingScene = [] { return SceneControlManager::IsLoadingScene; };
  GameDataLoadManager::hooks.openCommonInfo = [](const std::string& titleKey, const std::string& descKey,
                                                 std::function<void()> onClose) {
    const LocalizingStringManager* texts = LocalizingStringManager::Instance();
    PopupManager::Instance()->OpenCommonPopup(PopupType::PopupCommonInfo, texts->GetLangValue(titleKey),
                                              texts->GetLangValue(descKey), onClose, onClose);
  };
  GameDataLoadManager::hooks.sendDailyPlayerStatus = [] { AppEventManager::Send("DAILY_PLAYER_STATUS"); };
  GameDataLoadManager::hooks.onEventRecvLevelData = [] { LobbyManager::Instance()->OnEventRecvLevelData(); };
  GameDataLoadManager::hooks.loadLobbyScene = [] { SceneControlManager::Instance()->LoadScene(SceneType::Lobby); };
  GameDataLoadManager::hooks.takeRefreshLobby = [] {
    UIManager* ui = UIManager::Live();
    return ui != nullptr && std::exchange(ui->refreshLobby, false);
  };
  GameDataLoadManager::hooks.hideLoadingVeil = [] {
    if (UIManager* ui = UIManager::Live()) ui->HideLoading();
  };
  GameDataLoadManager::hooks.sendSessionStart = [](int hours, int kind) {
    AppEventManager::Instance()->SendAppEventPlayerSessionStart(hours, static_cast<SessionStartedAs>(kind));
  };
  GameDataLoadManager::hooks.sendAdSource = [] { AppEventManager::Instance()->SendAppEventPlayerADSource(); };
  GameDataLoadManager::hooks.reloadLobby = [] {
    PopupManager::Instance()->CloseAllPopup(false);
    SceneControlManager::Instance()->RemoveCurrentScene();
    SceneControlManager::Instance()->LoadScene(SceneType::Lobby, SceneChangeEffect::None);
  };

  // The platform bridges. There is no purchase store yet, so IRVManager's
  // store hooks stay unset (nothing to start again); nor a banner service,
  // so the update banner is only written to the log.
  MarketVersionChecker::hooks.isEditorScene = [] { return IsScene(SceneType::MapTool); };
  MarketVersionChecker::hooks.downloadText = NetworkManager::GetText;
  MarketVersionChecker::hooks.openUpdateBanner = [] { engine::Log::Info("banner: BannerUpdate asked for"); };

  // A booster out of stock routes to the popups that sell it.
  Booster::hooks.openConnectionLost = [] { PopupManager::Instance()->Open(PopupType::PopupConnectionLost); };
  Booster::hooks.openBoosterPack = [](BoosterType type) {
    PopupType pack = PopupType::PopupBoosterPackHammer;
    if (type == BoosterType::CandyPack) pack = PopupType::PopupBoosterPackCandyPack;
    if (type == BoosterType::HBomb) pack = PopupType::PopupBoosterPackHBomb;
    if (type == BoosterType::VBomb) pack = PopupType::PopupBoosterPackVBomb;
    PopupManager::Instance()->Open(pack);
  };
  Booster::hooks.openItemStore = [](BoosterType type) {
    Popup* opened = PopupManager::Instance()->Open(PopupType::PopupInGameItemStore);
    if (auto* store = dynamic_cast<PopupInGameItemStore*>(opened)) store->SetPopup(type, false);
  };
  Booster::hooks.openShopCoin = [] { PopupManager::Instance()->OpenPopupShopCoin(); };
  // An armed booster shows the HUD's guide over the board: its icon, its
  // text, and only its own bar button still pressable.
  Booster::hooks.showGuide = [](int uiIndex, BoosterType type, const char* textKey) {
    InGameUIBoosterUsingGuide* guide = HudBoosterGuide();
    if (guide == nullptr) return;
    guide->gameObject()->SetActive(true);
    if (engine::Text* text = guide->textGuide.Get()) {
      // The view's own text key gives way to the booster's.
      if (auto* localized = text->gameObject()->GetComponent<LocalizingText>()) localized->StringKey = textKey;
      text->text = LocalizingStringManager::Instance()->GetLangValue(textKey);
    }
    guide->SetIconImage(type);
    guide->SetIconOn();
    guide->SetBackGroundOn();
    guide->TurnOnOnlyOneBoosterUI(uiIndex);
  };
  Booster::hooks.hideGuide = [] {
    if (InGameUIBoosterUsingGuide* guide = HudBoosterGuide()) guide->gameObject()->SetActive(false);
  };

  // The UI root at a level's end and for the coin counters.
  GameMain::resultHooks.cancelBooster = [] {
    if (UIManager* ui = UIManager::Live()) ui->CancelBooster();
  };
  GameMain::resultHooks.hideCoinCurrentMenuLayer = [] {
    if (UIManager* ui = UIManager::Live()) ui->HideCoinCurrentMenuLayer();
  };
  PlayerDataManager::hooks.setHoldOnUpdateCoin = [](bool hold) { UIManager::holdOnUpdateCoin = hold; };
  PlayerDataManager::hooks.updateTextBoosterCount = [] {
    if (CPanelGameUI* hud = CPanelGameUI::Instance()) hud->UpdateTextBoosterCount();
  };

  // Built-in texts: what the board shows the player comes from the text sheets.
  GameMain::resultHooks.localizedText = [](const std::string& key) {
    return LocalizingStringManager::Instance()->GetLangValue(key);
  };

#ifndef NDEBUG
  for (const std::string& name : UnsetHooks()) engine::Log::Warning("wiring: hook " + name + " is not filled");
#endif
}

void GameWiring::InstallServerLink() {
  // What every game-server request carries of the profile and the level.
  NetCommonData::hooks.deviceId = [] { return PlayerDataManager::GetDeviceID(); };
  NetCommonData::hooks.coin = [] {
    PlayerDataManager* p = PlayerDataManager::Instance();
    return p != nullptr ? p->Coin() : 0;
  };
  NetCommonData::hooks.isPayUser = [] {
    PlayerDataManager* p = PlayerDataManager::Instance();
    return p != nullptr && p->IsPayUser();
  };
  NetCommonData::hooks.userDataRecord = [] {
    PlayerDataManager* p = PlayerDataManager::Instance();
    return p != nullptr ? p->GetFacebookUserData() : FacebookUserData{};
  };
  NetworkManager::hooks.currentNetStatus = &IRVManager::CurrentNetStatus;
}

void GameWiring::InstallLevelModel() {
  MapData::hooks.loadLevelRowsFromLocalFile = [] { return ServerDataTable::Instance()->LoadGameLevelDataFromLocalFile(); };
  PlayerDataManager::hooks.maxLevel = [] { return ServerDataTable::MAX_LEVEL; };
  PlayerDataManager::hooks.loadTableFromLocalFile = [] { ServerDataTable::Instance()->LoadTableFromLocalFile(); };
  NetCommonData::hooks.levelEndFigures = &GameMain::LevelEndFigures;
  NetCommonData::hooks.playingLevel = []() -> std::optional<NetCommonData::PlayingLevel> {
    const MapData* level = MapData::Main();
    if (level == nullptr) return std::nullopt;
    return NetCommonData::PlayingLevel{level->gid, level->moveCount};
  };

  // The table store hands the level and sub-board rows to the level model.
  ServerDataTable::hooks.installLevelPair = &LevelRowMaker::InstallLevelPair;
  ServerDataTable::hooks.holdsInstalledLevelPair = &LevelRowMaker::HoldsInstalledPair;
  ServerDataTable::hooks.receiveLevelRows = [](const std::vector<PacketGameLevelData>& rows) {
    MapData::ReceiveServerGameData(rows);
  };
  ServerDataTable::hooks.receiveMapRows = [](const std::vector<PacketGameMapData>& rows) {
    MapData::ReceiveServerMapData(rows);
  };
}

void GameWiring::InstallOffline() {
  NetworkManager::hooks.currentNetStatus = [] { return 0; };
  // Web pages are had at once as not had: the country lookup, and the store
  // page the UI root asks for its version a second after it starts.
  const auto notHad = [](const std::string&, std::function<void(std::optional<std::string>)> done) {
    done(std::nullopt);
  };
  PlayerDataManager::hooks.countryLookup = notHad;
  MarketVersionChecker::hooks.downloadText = notHad;
}

std::vector<std::string> GameWiring::UnsetHooks() {
  std::vector<std::string> unset;
  AddUnset(unset, "NetCommonData", NetCommonData::hooks);
  AddUnset(unset, "NetworkManager", NetworkManager::hooks);
  AddUnset(unset, "PlayerDataManager", PlayerDataManager::hooks);
  AddUnset(unset, "ServerDataTable", ServerDataTable::hooks);
  AddUnset(unset, "GameDataLoadManager", GameDataLoadManager::hooks);
  AddUnset(unset, "MapData", MapData::hooks);
  AddUnset(unset, "IRVManager", IRVManager::hooks);
  AddUnset(unset, "MarketVersionChecker", MarketVersionChecker::hooks);
  AddUnset(unset, "GameMain.session", GameMain::sessionHooks);
  AddUnset(unset, "GameMain.result", GameMain::resultHooks);
  AddUnset(unset, "GameMain.shuffle", GameMain::shuffleHooks);
  AddUnset(unset, "BoardManager.subBoard", BoardManager::subBoardHooks);
  // The swap's mix seam, set to the mix effects by default.
  if (!AnimationAssistant::containsPairHook) unset.push_back("AnimationAssistant.containsPairHook");
  if (!AnimationAssistant::mixHook) unset.push_back("AnimationAssistant.mixHook");
  if (!AnimationAssistant::initializeHook) unset.push_back("AnimationAssistant.initializeHook");
  return unset;
}
