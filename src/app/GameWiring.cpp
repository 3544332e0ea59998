#include "app/GameWiring.h"

#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/FirstLoadScene.h"
#include "app/GameScene.h"
#include "app/SceneLevelTestToolStart.h"
#include "board/AnimationAssistant.h"
#include "board/BoardManager.h"
#include "board/GameMain.h"
#include "board/boosters/Booster.h"
#include "level/MapData.h"
#include "board/pieces/PieceSprites.h"
#include "data/GameDataLoadManager.h"
#include "data/PlayerDataManager.h"
#include "data/SeasonSpinEventData.h"
#include "data/ServerDataTable.h"
#include "editor/MapToolManager.h"
#include "editor/MapToolTopMenu.h"
#include "engine/CaughtException.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "live/CommonServerDataTable.h"
#include "live/EventViews.h"
#include "live/LobbyEventControllers.h"
#include "live/UserLocalHalloweenTime.h"
#include "foundation/IRVManager.h"
#include "foundation/MarketVersionChecker.h"
#include "foundation/LocalizingStringManager.h"
#include "live/PopupSlotSale.h"
#include "net/CurrentLevelCache.h"
#include "net/NetCommonData.h"
#include "net/NetworkManager.h"
#include "services/AdNetworkManager.h"
#include "services/AppEventManager.h"
#include "services/BQBIUser.h"
#include "services/BQSingular.h"
#include "services/BannerManager.h"
#include "services/FacebookManager.h"
#include "services/IAPManager.h"
#include "services/LogReporterToParse.h"
#include "services/QXCrossPromotion.h"
#include "ui/CPanelGameUI.h"
#include "ui/LobbyManager.h"
#include "ui/PopupManager.h"
#include "ui/PopupShopCoin.h"
#include "live/PeriodEventData.h"
#include "ui/PopupBoosterPack.h"
#include "ui/PopupPeriodEventPack.h"
#include "ui/PopupStarterPack.h"
#include "ui/PopupGameStart.h"
#include "ui/SceneControlManager.h"
#include "ui/SceneLobby.h"
#include "ui/UIManager.h"
#include "ui/UILevelBallButtonEvent.h"

namespace {

bool IsScene(SceneType type) { return SceneControlManager::CurrentSceneType == type; }

template <class Hooks>
void AddUnset(std::vector<std::string>& out, const char* table, const Hooks& hooks) {
  for (const auto& state : hooks.States())
    if (!state.set) out.push_back(std::string(table) + "." + state.name);
}

}  // namespace

void GameWiring::Install() {
  // The pictures of the pieces, the icons and the goal badges, for every scene.
  PieceSprites::Register();
  InstallServerLink();
  InstallLevelModel();

  // The lobby's and the start popup's level readers are the start-up's.
  UILevelBallButtonEvent::hooks.readLevel = &FirstLoadScene::ReadLevelIfItReads;
  UILevelBallButtonEvent::hooks.prepareLevel = &FirstLoadScene::PrepareLevel;
  PopupGameStart::hooks.prepareLevel = FirstLoadScene::PrepareLevel;
  SceneLobby::hooks.qxCrossPromotionEnabled = [] {
    const QXCrossPromotion* promotion = QXCrossPromotion::Existing();
    return promotion != nullptr && promotion->IsEnable;
  };
  MapData::hooks.isEditorScene = [] { return IsScene(SceneType::MapTool); };
  // A won season level opens its period's spin.
  GameMain::resultHooks.seasonSpinEventPopupType = &SeasonSpinEventData::GetCurrentEventPopupType;
  MapData::hooks.openAlert = [](const std::string& title, const std::string& text) {
    PopupManager::Instance()->OpenCommonPopup(PopupType::PopupCommonAlarm, title, text);
  };
  // The level editor: a paste changes the edited level, a test play gives it back.
  MapData::hooks.editorChangeLevel = [](int32_t gid) {
    if (MapToolManager* editor = MapToolManager::Existing(); editor != nullptr && editor->topMenu != nullptr)
      editor->topMenu->ChangeLevel(gid);
  };
  GameMain::sessionHooks.endTestGamePlay = [] {
    if (MapToolManager* editor = MapToolManager::Existing()) editor->EndTestGamePlay();
  };

  PlayerDataManager::hooks.tellSaveFailed = [] {
    PopupManager* popups = PopupManager::Existing();
    if (popups == nullptr) return false;
    const LocalizingStringManager* texts = LocalizingStringManager::Instance();
    return popups->OpenCommonPopup(PopupType::PopupCommonAlarm, texts->GetLangValue("POPUP_ERROR_TITLE"),
                                   texts->GetLangValue("POPUP_SAVE_FAILED")) != nullptr;
  };
  PlayerDataManager::hooks.isGameScene = [] { return IsScene(SceneType::Game); };
  // The timed events: the table store feeds their server records, the
  // profile keeps their user records (party time has none).
  ServerDataTable::hooks.loadTableSpecSeasonEvent = [](const std::vector<PacketDataSpecEvent>& rows) {
    CommonServerDataTable::Instance()->LoadTableSpecSeasonEvent(rows);
  };
  ServerDataTable::hooks.loadTableSpecSeasonEventReward = [](const std::vector<PacketDataSpecEventReward>& rows) {
    CommonServerDataTable::Instance()->LoadTableSpecSeasonEventReward(rows);
  };
  PlayerDataManager::hooks.registerUserEventRecords = [](CommonUserLocalData& records) {
    records.listSDatas.push_back(std::make_unique<UserLocalHalloweenTime>());
  };
  EventViews::Register();
  SceneLobby::hooks.makeControllerFirstLobby = [] { return std::make_unique<ControllerFirstLobby>(); };
  SceneLobby::hooks.makeControllerLobbyIcon = [](engine::RectTransform* iconTarget) {
    return std::make_unique<ControllerLobbyIcon>(iconTarget);
  };
  SceneLobby::hooks.makeControllerAlertPopup = [] { return std::make_unique<ControllerLobbyAlertPoup>(); };
  // The level's own pair, made at its first "next" and refreshed at the later ones.
  GameMain::resultHooks.refreshLobbyControllers = [controllers = std::make_shared<LevelEventControllers>()] {
    controllers->Refresh();
  };
  PlayerDataManager::hooks.isMapToolScene = [] { return IsScene(SceneType::MapTool); };
  PlayerDataManager::hooks.selectInterstitialCountryAD = [] { AdNetworkManager::SelectedInterstitialCountryAD = true; };
  PlayerDataManager::hooks.sendAppEventCoinEarned = [](int32_t gid, int32_t before, int32_t got, int32_t after,
                                                       ItemEarnedBy earnedBy) {
    AppEventManager::Instance()->SendAppEventCoinEarned(gid, before, got, after, earnedBy);
  };
  PlayerDataManager::hooks.sendAppEventInGameItemEarned = [](BoosterType itemType, ItemEarnedBy earnedBy,
                                                             int32_t earned, int32_t price, int32_t before) {
    AppEventManager::Instance()->SendAppEventInGameItemEarned(itemType, earnedBy, earned, price, before);
  };
  // The BI reporter's start and progress steps.
  PlayerDataManager::hooks.biInit = &BQBIUser::Init;
  PlayerDataManager::hooks.biReportProgress = &BQBIUser::ReportProgress;
  // The advert manager's impressions go to the attribution reporter.
  AdNetworkManager::hooks.sendAttributionAdEvent = &BQSingular::Send_AD_SingularEvent;
  // A booked purchase goes to the attribution reporter. The store lists no
  // decimal local price nor a description: the list price in dollars and
  // the product's title stand for them.
  IAPManager::hooks.sendAttributionPurchase = [](const platform::StorePurchase& purchase, float priceDollar) {
    const platform::StoreProduct* listed = platform::Store::Current().Product(purchase.productId);
    char revenue[32];
    std::snprintf(revenue, sizeof revenue, "%.2f", static_cast<double>(priceDollar));
    BQSingular::Send_IAP_SingulatEvent({purchase.productId, "USD", revenue, listed != nullptr ? listed->title : ""});
  };
  // Every exception the engine catches goes to the crash reporter, when there is one.
  engine::CaughtException::hooks.caught = [](const std::string& message, const std::string& where) {
    if (LogReporterToParse* reporter = LogReporterToParse::Live()) reporter->HandleLog(message, where);
  };
  // The level record's report at a level's end.
  CurrentLevelCache::hooks.sendGameComplete = [](const CurrentLevelCache::LevelFigures& figures) {
    AppEventManager::Instance()->SendAppEventGameComplete(figures);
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
  GameDataLoadManager::hooks.sendDailyPlayerStatus = [] { AppEventManager::Instance()->SendAppEventDailyPlayerStatus(); };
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

  // The purchase store, which the reachability bridge starts again once the
  // network is back after a failed start, and whose list prices the level
  // record reports.
  IRVManager::hooks.isStoreInitialized = [] { return IAPManager::Instance()->IsStoreInitialized; };
  IRVManager::hooks.isStoreInitFailed = [] { return IAPManager::Instance()->IsStoreInitFailed; };
  IRVManager::hooks.initializeStore = [] { IAPManager::Instance()->Initialize(); };
  // What a coin pack or bundle that no shop asked for grants.
  PopupShopCoin::RegisterProductGrants();
  PopupSlotSale::RegisterProductGrants();
  PopupBoosterPack::RegisterProductGrants();
  PopupStarterPack::RegisterProductGrant();
  PopupPeriodEventPack::RegisterProductGrant();
  // The lobby's offers on its way in: the period pack's check, then the starter pack.
  SceneLobby::hooks.periodPackOpened = [] { return PeriodEventData::CheckAndOpenPopup(); };
  SceneLobby::hooks.starterPackPurchasable = [] {
    return IAPManager::Instance()->AvailableToPurchaseProduct(static_cast<int>(StoreProductType::StarterPack));
  };
  CurrentLevelCache::hooks.priceDollar = [](int32_t productIndex) -> std::string {
    if (productIndex < 0 || productIndex >= IAPManager::kProductCount) return "";
    return IAPManager::priceDollar[static_cast<size_t>(productIndex)];
  };

  // The platform bridges.
  MarketVersionChecker::hooks.isEditorScene = [] { return IsScene(SceneType::MapTool); };
  MarketVersionChecker::hooks.downloadText = NetworkManager::GetText;
  MarketVersionChecker::hooks.openUpdateBanner = [] { BannerManager::Instance()->Open(BannerType::BannerUpdate); };

  // The UI root's coin counters and the HUD's booster counts.
  PlayerDataManager::hooks.setHoldOnUpdateCoin = [](bool hold) { UIManager::holdOnUpdateCoin = hold; };
  PlayerDataManager::hooks.updateTextBoosterCount = [] {
    if (CPanelGameUI* hud = CPanelGameUI::Instance()) hud->UpdateTextBoosterCount();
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
  // The social login's token goes into every request's fields.
  NetCommonData::hooks.accessToken = [] { return FacebookManager::fbAccessToken; };
  NetCommonData::hooks.userDataRecord = [] {
    PlayerDataManager* p = PlayerDataManager::Instance();
    return p != nullptr ? p->GetFacebookUserData() : FacebookUserData{};
  };
}

void GameWiring::InstallLevelModel() {
  NetCommonData::hooks.levelEndFigures = &GameMain::LevelEndFigures;
  NetCommonData::hooks.playingLevel = []() -> std::optional<NetCommonData::PlayingLevel> {
    const MapData* level = MapData::Main();
    if (level == nullptr) return std::nullopt;
    return NetCommonData::PlayingLevel{level->gid, level->moveCount};
  };
  CurrentLevelCache::hooks.playingGid = []() -> std::optional<int32_t> {
    const MapData* level = MapData::Main();
    if (level == nullptr) return std::nullopt;
    return level->gid;
  };
  CurrentLevelCache::hooks.playState = []() -> std::optional<CurrentLevelCache::PlayState> {
    const GameMain* game = GameMain::main;
    if (game == nullptr) return std::nullopt;
    int32_t left = 0;
    for (int32_t count : game->countOfEachTargetCount) left += count;
    return CurrentLevelCache::PlayState{game->remainMoveCount, left, game->StarPoint};
  };
}

void GameWiring::InstallOffline() {
  NetworkManager::hooks.currentNetStatus = [] { return 0; };
  // The profile asks no country, and the store page the UI root asks for its
  // version a second after it starts is had at once as not had.
  PlayerDataManager::askCountry = false;
  MarketVersionChecker::hooks.downloadText = [](const std::string&,
                                                std::function<void(std::optional<std::string>)> done) {
    done(std::nullopt);
  };
}

std::vector<std::string> GameWiring::UnsetHooks() {
  std::vector<std::string> unset;
  AddUnset(unset, "CaughtException", engine::CaughtException::hooks);
  AddUnset(unset, "NetCommonData", NetCommonData::hooks);
  AddUnset(unset, "NetworkManager", NetworkManager::hooks);
  AddUnset(unset, "CurrentLevelCache", CurrentLevelCache::hooks);
  AddUnset(unset, "PlayerDataManager", PlayerDataManager::hooks);
  AddUnset(unset, "ServerDataTable", ServerDataTable::hooks);
  AddUnset(unset, "GameDataLoadManager", GameDataLoadManager::hooks);
  AddUnset(unset, "MapData", MapData::hooks);
  AddUnset(unset, "IRVManager", IRVManager::hooks);
  AddUnset(unset, "IAPManager", IAPManager::hooks);
  AddUnset(unset, "MarketVersionChecker", MarketVersionChecker::hooks);
  AddUnset(unset, "GameMain.session", GameMain::sessionHooks);
  AddUnset(unset, "GameMain.result", GameMain::resultHooks);
  AddUnset(unset, "BoardManager.subBoard", BoardManager::subBoardHooks);
  AddUnset(unset, "AnimationAssistant.mix", AnimationAssistant::mixHooks);
  AddUnset(unset, "Booster", Booster::hooks);
  AddUnset(unset, "UILevelBallButtonEvent", UILevelBallButtonEvent::hooks);
  AddUnset(unset, "PopupGameStart", PopupGameStart::hooks);
  AddUnset(unset, "SceneLobby", SceneLobby::hooks);
  AddUnset(unset, "SceneGame", SceneGame::hooks);
  AddUnset(unset, "SceneLevelTestToolStart", SceneLevelTestToolStart::hooks);
  AddUnset(unset, "AdNetworkManager", AdNetworkManager::hooks);
  return unset;
}

const std::vector<std::string>& GameWiring::LaterHooks() {
  // Every hook is filled now; a subsystem still to come lists its hooks here.
  static const std::vector<std::string> later = {};
  return later;
}
