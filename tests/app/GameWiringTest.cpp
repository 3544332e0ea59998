/*
 * Checks that one call to GameWiring::Install connects the hook tables through which the game's
 * lower layers call upper ones. The tests mostly work on names of the form "Table.hook":
 * UnsetHooks lists the hooks that are empty at the moment of the call, and LaterHooks lists those
 * that the wiring leaves empty on purpose. Comparing the two after Install finds both a forgotten
 * hook and an outdated entry. The remaining tests look at what Install logs and at the popup that
 * one filled hook opens.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "app/GameWiring.h"
#include "board/GameMain.h"
#include "level/MapData.h"
#include "board/boosters/Booster.h"
#include "ui/PopupGameStart.h"
#include "data/GameDataLoadManager.h"
#include "data/PlayerDataManager.h"
#include "data/ServerDataTable.h"
#include "engine/Device.h"
#include "foundation/LocalizingStringManager.h"
#include "net/NetCommonData.h"
#include "net/NetworkManager.h"
#include "engine/Text.h"
#include "support/EngineFixture.h"
#include "support/LogCatcher.h"
#include "support/PopupProbe.h"
#include "ui/PopupCommon.h"
#include "ui/PopupManager.h"

namespace {

// The hook tables are static, and the first test expects them to be empty before Install, so no
// wiring done earlier in the process may still be in place when it starts.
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
    "NetCommonData.accessToken",
    "NetCommonData.levelEndFigures",
    "NetCommonData.playingLevel",
    "PlayerDataManager.isGameScene",
    "PlayerDataManager.isMapToolScene",
    "PlayerDataManager.sendAppEventCoinEarned",
    "PlayerDataManager.sendAppEventInGameItemEarned",
    "CurrentLevelCache.playState",
    "CurrentLevelCache.playingGid",
    "CurrentLevelCache.sendGameComplete",
    "PlayerDataManager.selectInterstitialCountryAD",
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
    "MarketVersionChecker.isEditorScene",
    "MarketVersionChecker.downloadText",
    "MarketVersionChecker.openUpdateBanner",
    "UILevelBallButtonEvent.readLevel",
    "UILevelBallButtonEvent.prepareLevel",
    "PopupGameStart.prepareLevel",
};

// The list is read once before Install and once after. Without the first reading, a misspelt name
// in the table above would pass, as it would be missing from the second list too.
TEST_F(GameWiringTest, InstallFillsEveryCrossLayerHookAndNamesWhatItLeavesUnset) {
  const std::vector<std::string> before = GameWiring::UnsetHooks();
  for (const std::string& name : kCrossLayerHooks) EXPECT_TRUE(Names(before, name)) << name;

  GameWiring::Install();
  const std::vector<std::string> after = GameWiring::UnsetHooks();
  for (const std::string& name : kCrossLayerHooks) EXPECT_FALSE(Names(after, name)) << name;
  // Nothing but the wiring fills them, so a component waking up adds none.
  for (const std::string& name : GameWiring::LaterHooks()) EXPECT_TRUE(Names(after, name)) << name;

  // Emptying one filled hook must bring its name back, which shows that the listing looks at the
  // tables themselves and not at what Install once did.
  NetCommonData::hooks.coin = nullptr;
  EXPECT_TRUE(Names(GameWiring::UnsetHooks(), "NetCommonData.coin"));
}

// Every hook of every table is filled by the wiring (or holds its default,
// a test seam's), except those named as left to later subsystems; and each
// of those is still unset, so the list cannot outlive its subsystem.
TEST_F(GameWiringTest, TheShippedWiringLeavesUnsetOnlyTheHooksOfLaterSubsystems) {
  GameWiring::Install();
  std::vector<std::string> unset = GameWiring::UnsetHooks();
  std::vector<std::string> later = GameWiring::LaterHooks();
  // Both lists are sorted because set_difference needs sorted input, and because adjacent_find
  // sees a repeated name only when the two stand side by side.
  std::sort(unset.begin(), unset.end());
  std::sort(later.begin(), later.end());
  EXPECT_EQ(std::adjacent_find(later.begin(), later.end()), later.end()) << "named twice";
  std::vector<std::string> notNamed, notUnset;
  // With unset {A, B, C} and later {B, C, D}, notNamed becomes {A} and notUnset becomes {D}. Both
  // must come out empty, so the two lists have to hold the same names.
  std::set_difference(unset.begin(), unset.end(), later.begin(), later.end(), std::back_inserter(notNamed));
  std::set_difference(later.begin(), later.end(), unset.begin(), unset.end(), std::back_inserter(notUnset));
  // Comparing with an empty vector, rather than asking whether the list is empty, makes a failure
  // print the names concerned.
  EXPECT_EQ(notNamed, std::vector<std::string>{}) << "unset by the wiring and not named as left to later";
  EXPECT_EQ(notUnset, std::vector<std::string>{}) << "named as left to later, yet filled";

  // The listing sees a test seam emptied, and a table the wiring fills.
  Booster::hooks.netStatus = nullptr;
  PopupGameStart::hooks.prepareLevel = nullptr;
  const std::vector<std::string> emptied = GameWiring::UnsetHooks();
  EXPECT_TRUE(Names(emptied, "Booster.netStatus"));
  EXPECT_TRUE(Names(emptied, "PopupGameStart.prepareLevel"));
}

TEST_F(GameWiringTest, ADebugStartLogsEachHookLeftUnset) {
  // Made before Install, because the lines looked for are logged during that call.
  nettest::LogCatcher log;
  GameWiring::Install();
#ifndef NDEBUG
  for (const std::string& name : GameWiring::LaterHooks())
    EXPECT_TRUE(log.Contains("wiring: hook " + name + " is not filled")) << name;
  // A filled hook must not be reported, so logging every hook regardless would fail here.
  EXPECT_FALSE(log.Contains("wiring: hook NetCommonData.coin is not filled"));
#else
  // With NDEBUG defined, Install logs no such line, not even for the hooks left to later.
  EXPECT_FALSE(log.Contains("wiring: hook"));
#endif
}

TEST_F(GameWiringTest, PopupsOfTheLowerLayersShowTheBuiltInTexts) {
  engine::Device::SetLanguageOverride("en_US");
  GameWiring::Install();
  const LocalizingStringManager* texts = LocalizingStringManager::Instance();
  // Calls the hook as the lower layer would, with text keys and not finished texts. The popup must
  // therefore show what the keys stand for in the loaded language.
  GameDataLoadManager::hooks.openCommonInfo(GameDataLoadManager::kNoticeTitle, GameDataLoadManager::kNoticeDesc, {});
  const auto* notice = dynamic_cast<PopupCommon*>(popuptest::Find(PopupType::PopupCommonInfo));
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->TextTitle->text, texts->GetLangValue(GameDataLoadManager::kNoticeTitle));
  EXPECT_EQ(notice->TextMessage->text, texts->GetLangValue(GameDataLoadManager::kNoticeDesc));
  // If the key had no text, both sides of the comparison above could be empty and still be equal;
  // this line rules that out for the message.
  EXPECT_NE(notice->TextMessage->text, "");
}

}  // namespace
