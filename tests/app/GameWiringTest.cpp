#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/GameWiring.h"
#include "board/GameMain.h"
#include "board/MapData.h"
#include "board/boosters/Booster.h"
#include "data/GameDataLoadManager.h"
#include "data/PlayerDataManager.h"
#include "data/ServerDataTable.h"
#include "engine/Device.h"
#include "foundation/LocalizingStringManager.h"
#include "net/NetCommonData.h"
#include "net/NetworkManager.h"
#include "platform/SystemBrowser.h"
#include "support/EngineFixture.h"
#include "support/LogCatcher.h"
#include "engine/Text.h"
#include "support/PopupProbe.h"
#include "ui/ItemsInGameStore.h"
#include "ui/PopupCommon.h"
#include "ui/PopupInGameItemStore.h"
#include "ui/PopupManager.h"
#include "ui/UIManager.h"

namespace {

class GameWiringTest : public EngineTest {
 protected:
  static bool Names(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
  }
};

// The hooks through which a lower layer reaches up: Install fills each of them.
const std::vector<std::string> kCrossLayerHooks = {
    "NetCommonData.deviceId",
    "NetCommonData.coin",
    "NetCommonData.isPayUser",
    "NetCommonData.userDataRecord",
    "NetCommonData.levelEndFigures",
    "NetCommonData.playingLevel",
    "NetworkManager.currentNetStatus",
    "PlayerDataManager.countryLookup",
    "PlayerDataManager.syncUserDataToServer",
    "PlayerDataManager.maxLevel",
    "PlayerDataManager.loadTableFromLocalFile",
    "PlayerDataManager.isGameScene",
    "PlayerDataManager.isMapToolScene",
    "PlayerDataManager.sendAppEventCoinEarned",
    "PlayerDataManager.selectInterstitialCountryAD",
    "ServerDataTable.installLevelPair",
    "ServerDataTable.receiveLevelRows",
    "ServerDataTable.receiveMapRows",
    "ServerDataTable.holdsInstalledLevelPair",
    "GameDataLoadManager.isLobbyScene",
    "GameDataLoadManager.isTitleScene",
    "GameDataLoadManager.isLoadingScene",
    "GameDataLoadManager.openCommonInfo",
    "GameDataLoadManager.sendDailyPlayerStatus",
    "GameDataLoadManager.loadLobbyScene",
    "GameDataLoadManager.reloadLobby",
    "GameDataLoadManager.onEventRecvLevelData",
    "MapData.isEditorScene",
    "MapData.openAlert",
    "MapData.loadLevelRowsFromLocalFile",
    "MapData.boardSpecialGenerators",
    "MapData.returnEffectToPool",
    "MarketVersionChecker.isEditorScene",
    "MarketVersionChecker.downloadText",
    "MarketVersionChecker.openUpdateBanner",
    "GameMain.session.setLobbyAfterFailed",
    "GameMain.session.removeTutorialOutlineEffect",
    "GameMain.shuffle.tutorialOutlineShown",
    "GameMain.session.processIdleAnimation",
    "GameMain.result.openStoreUrl",
    "GameMain.session.searchHighestDigBlock",
    "GameMain.session.digCheckLineDataIndexEnd",
    "BoardManager.subBoard.enableGameCameraMasking",
    "BoardManager.subBoard.disableGameCameraMasking",
};

TEST_F(GameWiringTest, InstallFillsEveryCrossLayerHookAndNamesWhatItLeavesUnset) {
  const std::vector<std::string> before = GameWiring::UnsetHooks();
  for (const std::string& name : kCrossLayerHooks) EXPECT_TRUE(Names(before, name)) << name;

  GameWiring::Install();
  const std::vector<std::string> after = GameWiring::UnsetHooks();
  for (const std::string& name : kCrossLayerHooks) EXPECT_FALSE(Names(after, name)) << name;
  // Nothing but the wiring fills them, so a component waking up adds none.
  EXPECT_TRUE(Names(after, "NetCommonData.accessToken"));

  NetCommonData::hooks.coin = nullptr;
  EXPECT_TRUE(Names(GameWiring::UnsetHooks(), "NetCommonData.coin"));
}

TEST_F(GameWiringTest, ADebugStartLogsEachHookLeftUnset) {
  nettest::LogCatcher log;
  GameWiring::Install();
#ifndef NDEBUG
  EXPECT_TRUE(log.Contains("wiring: hook NetCommonData.accessToken is not filled"));
  EXPECT_FALSE(log.Contains("wiring: hook NetCommonData.coin is not filled"));
#else
  EXPECT_FALSE(log.Contains("wiring: hook"));
#endif
}

TEST_F(GameWiringTest, PopupsOfTheLowerLayersShowTheBuiltInTexts) {
  engine::Device::SetLanguageOverride("en_US");
  GameWiring::Install();
  const LocalizingStringManager* texts = LocalizingStringManager::Instance();
  const std::string rating = GameMain::resultHooks.localizedText("POPUP_RATING_TITLE");
  EXPECT_EQ(rating, texts->GetLangValue("POPUP_RATING_TITLE"));
  EXPECT_NE(rating, "");

  GameDataLoadManager::hooks.openCommonInfo(GameDataLoadManager::kNoticeTitle, GameDataLoadManager::kNoticeDesc, {});
  const auto* notice = dynamic_cast<PopupCommon*>(popuptest::Find(PopupType::PopupCommonInfo));
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->TextTitle->text, texts->GetLangValue(GameDataLoadManager::kNoticeTitle));
  EXPECT_EQ(notice->TextMessage->text, texts->GetLangValue(GameDataLoadManager::kNoticeDesc));
  EXPECT_NE(notice->TextMessage->text, "");
}

TEST_F(GameWiringTest, ABoosterOutOfStockOpensTheItemStoreSetUpForItsKind) {
  engine::Device::SetLanguageOverride("en_US");
  GameWiring::Install();
  ASSERT_TRUE(Booster::hooks.openItemStore);
  Booster::hooks.openItemStore(BoosterType::HBomb);
  const auto* store = dynamic_cast<PopupInGameItemStore*>(popuptest::Find(PopupType::PopupInGameItemStore));
  ASSERT_NE(store, nullptr);
  const LocalizingStringManager* texts = LocalizingStringManager::Instance();
  EXPECT_EQ(store->TextTitle->text, texts->GetLangValue("POPUP_BOOSTER_STORE_HBOMB_TITLE"));
  ASSERT_EQ(store->listItems.size(), 4u);
  for (const auto& row : store->listItems) EXPECT_EQ(row.Get()->boosterType, BoosterType::HBomb);
}

}  // namespace

TEST_F(GameWiringTest, TheStoreAnswerOfTheRatingQuestionOpensTheGamesStorePage) {
  std::vector<std::string> opened;
  platform::SystemBrowser::SetLauncher([&opened](const std::vector<std::string>& argv) {
    opened.push_back(argv.back());
    return true;
  });
  GameWiring::Install();
  GameMain::resultHooks.openStoreUrl();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], UIManager::StoreURL());
  EXPECT_TRUE(platform::SystemBrowser::IsWebAddress(opened[0]));
}
