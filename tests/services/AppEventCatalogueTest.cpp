// The analytics events as the local log takes them: each builder's name,
// keys in order, values and sum; the builders that send nothing; the side
// effects that stand when an event is dropped; the rounding and caps.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <tuple>
#include <string>
#include <utility>
#include <vector>

#include "data/PlayerDataManager.h"
#include "engine/Clock.h"
#include "engine/DataFolder.h"
#include "engine/DateTime.h"
#include "engine/Prefs.h"
#include "engine/StoreTestSupport.h"
#include "level/GameFailResultReason.h"
#include "platform/SocialSdk.h"
#include "services/AppEventCatalogue.h"
#include "services/AppEventManager.h"
#include "support/AppEventLog.h"
#include "support/EngineFixture.h"
#include "ui/SceneType.h"

namespace {

using engine::DateTime;
using tests::AppEvent;
using tests::AppEvents;
using tests::Param;

AppEventManager& Events() { return *AppEventManager::Instance(); }
AppEventTempBox& Box() { return AppEventManager::m_TempBox; }

// The event's keys in order, without the version key the send path adds.
std::vector<std::string> Keys(const AppEvent& event) {
  std::vector<std::string> keys;
  if (!event.parameters) return keys;
  for (const auto& [key, value] : *event.parameters)
    if (key != "VERSION_MOBILE_CLIENT") keys.push_back(key);
  return keys;
}

// A common or level-bound key whose type adds nothing: the lists below name
// them as the events ask for them, the log never holds them.
bool Silent(const std::string& key) {
  using P = AppEventCommonParam::ParamType;
  using G = AppEventCommonParam::ParamTypeIncGID;
  for (int i = 0; i < static_cast<int>(P::Max); ++i) {
    AppEventDictionary d;
    AppEventCommonParameters::SetParam(d, static_cast<P>(i));
    if (d.empty() && AppEventCommonParam::Key(static_cast<P>(i)) == key) return true;
  }
  for (int i = 0; i < static_cast<int>(G::Max); ++i) {
    AppEventDictionary d;
    AppEventCommonParameters::SetParamIncGID(d, static_cast<G>(i), 12);
    if (d.empty() && AppEventCommonParam::Key(static_cast<G>(i)) == key) return true;
  }
  return false;
}

// `wanted` appears in `keys` in this order (other keys may lie between);
// the silent ones are skipped.
bool InOrder(const std::vector<std::string>& keys, const std::vector<std::string>& wanted) {
  auto at = keys.begin();
  for (const std::string& key : wanted) {
    if (Silent(key)) continue;
    at = std::find(at, keys.end(), key);
    if (at == keys.end()) return false;
    ++at;
  }
  return true;
}

class AppEventCatalogueTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The builders store their first-time marks: in a folder of this test's own.
    engine::DataFolder::SetPath(dir.Path().string());
    engine::Prefs::ResetForTests();
    engine::Clock::SetFixed(kNow);
    AppEventManager::ResetForTests();
    profile = PlayerDataManager::Instance();
    tests::ClearAppEvents();
  }
  void TearDown() override {
    engine::Prefs::ResetForTests();
    EngineTest::TearDown();
  }
  // The only event logged since the last clear.
  static const AppEvent& Only() {
    EXPECT_EQ(AppEvents().size(), 1u);
    return AppEvents().back();
  }

  storetest::TempFolder dir;
  const DateTime kNow{2026, 3, 10, 9, 29, 0};
  PlayerDataManager* profile = nullptr;
};

struct Case {
  const char* what;
  std::function<void()> send;
  const char* name;
  std::vector<std::string> keys;  // in order
  std::vector<std::pair<std::string, std::string>> values;
  std::optional<float> sum;
};

TEST_F(AppEventCatalogueTest, EachBuilderSendsItsNameKeysValuesAndSum) {
  const std::vector<Case> cases = {
      {"interstitial", [] { Events().SendAppEventShowIntetstitialAD(AdAccessedBy::Game_Retry); },
       "INTERSTITIAL_AD_WATCHING_M",
       {"DID_PLAYER_EVER_PAY", "SESSION_COUNT_PLAY", "PLAYER_DAYS_SINCE_INSTALL", "TIME_STAMP_DAY",
        "TIME_STAMP_TIME_IN_A_DAY", "PLAYER_LEVEL_HIGHEST_PLAYABLE", "PLAYER_STAGE_HIGHEST_PLAYABLE",
        "PLAYER_HOURS_SINCE_LAST_SESSION_END", "PLAYER_DAYS_SINCE_LAST_SESSION_END", "WHERE", "PLATFORM",
        "PLAYER_LOGGED_IN_AS", "ACCESSED_BY"},
       {{"ACCESSED_BY", "Game Retry"}},
       std::nullopt},
      {"level start", [] { Events().SendAppEventLevelStart(12, 3, 1, 2, 2, 900, true); }, "LEVEL_STARTED_M",
       {"LEVEL_NUMBER", "LEVEL_GAME_MODE", "LEVEL_PLAY_TYPE", "PLATFORM", "PREVIOUSLY_PLAYED_COUNT",
        "PREVIOUSLY_CLEARED_COUNT", "PREVIOUSLY_FAIL_COUNT", "PREVIOUS_RECORD_NUMBER_OF_STARS",
        "PREVIOUS_RECORD_HIGH_SCORE", "PLAYER_LIFE_REMAINS", "PLAYER_DAYS_SINCE_INSTALL", "TIME_STAMP_DAY",
        "TIME_STAMP_TIME_IN_A_DAY", "PLAYER_COIN_BALANCE_BEFORE_EVENT", "IS_WINNING_STREAK_EVENT_ON"},
       {{"LEVEL_NUMBER", "12"}, {"PREVIOUSLY_CLEARED_COUNT", "1"}, {"PREVIOUS_RECORD_HIGH_SCORE", "900"},
        {"IS_WINNING_STREAK_EVENT_ON", "YES"}},
       std::nullopt},
      {"level fail",
       [] {
         Box().didPlayerQuit = 1;
         Box().totalCollectCount = 40;
         Events().SendAppEventLevelFail(12, 2, 3100, 0, {6, 4});
       },
       "LEVEL_FAILED_M",
       {"LEVEL_NUMBER", "LEVEL_GAME_MODE", "LEVEL_PLAY_TYPE", "LEVEL_OBJECTIVE_LEFT", "NUMBER_OF_ITEMS_USED",
        "GAME_RESULT_SCORE", "PLAYTIME_IN_SECONDS", "NUMBER_OF_MOVES_LEFT", "DID_PLAYER_QUIT", "AREA_TUTORIAL",
        "PLAYER_LIFE_REMAINS", "TIME_STAMP_DAY", "TIME_STAMP_TIME_IN_A_DAY"},
       {{"LEVEL_OBJECTIVE_LEFT", "10"}, {"GAME_RESULT_SCORE", "3100"}, {"DID_PLAYER_QUIT", "YES-retry"},
        {"AREA_TUTORIAL", "N/A"}},
       0.75f},
      {"pre-booster bought",
       [] {
         Events().SendAppEventPreBoosterPurchased(7, AppEventCommonParameters::GetBoosterName(BoosterType::PreHBomb));
       },
       "PREBOOSTER_PURCHASED",
       {"PLAYER_LIFE_REMAINS", "PLAYER_DAYS_SINCE_INSTALL", "DID_PLAYER_EVER_PAY", "PLAYER_TOTAL_SPENT_IN_DOLLAR",
        "BOOSTER_TYPE", "LEVEL_NUMBER"},
       {{"BOOSTER_TYPE", "Pre Booster : 4x1block+2"}, {"LEVEL_NUMBER", "7"}},
       std::nullopt},
      {"pre-booster used", [] { Events().SendAppEventPreBoosterUsed(7, 2); }, "PREBOOSTER_USED",
       {"PLAYER_LIFE_REMAINS", "BOOSTER_TYPE", "LEVEL_NUMBER"}, {{"BOOSTER_TYPE", "3*3 block +2"}}, std::nullopt},
      {"coin consumed",
       [] { Events().SendAppEventCoinConsumed(6, 12, 100, 94, CoinCategory::Move, "Move+ Pack : 5 Moves", 6); },
       "COIN_CONSUMED_M",
       {"PLAYER_UID", "LEVEL_NUMBER", "PLAYER_COIN_BALANCE_BEFORE_EVENT", "PLAYER_COIN_BALANCE_AFTER_EVENT",
        "IS_THIS_LEVEL_EVER_CLEARED", "CATEGORY", "SPECIFIC_TYPE", "HOW_MANY_COINS", "WHERE", "LEVEL_PLAY_TYPE"},
       {{"SPECIFIC_TYPE", "Move+ Pack : 5 Moves (6)"}, {"HOW_MANY_COINS", "6"}, {"LEVEL_PLAY_TYPE", "Normal"}},
       6.0f},
      {"coin purchased in the sale",
       [] { Events().SendAppEventCoinPurchased(0, 50, 1200, 2, 4.99f, CoinCategory::Halloween_Event); },
       "COIN_PURCHASED_M",
       {"PLAYER_COIN_BALANCE_BEFORE_EVENT", "HOW_MANY_COINS", "PRICE_IN_DOLLAR", "NEEDED_COINS_FOR_WHAT", "WHERE",
        "POSITION_IN_THE_LIST", "PRODUCT_TYPE", "IS_FIRST_TIME_PURCHASE", "SESSION_TIME_IN_SECONDS"},
       {{"HOW_MANY_COINS", "1200"}, {"IS_FIRST_TIME_PURCHASE", "YES"}},
       1200.0f},
      {"first purchase sums the install days", [] { Events().SendAppEventFirstTimePurchase(3, 10, 500, 1, 0.99f, 4); },
       "FIRST_TIME_PURCHASE_M",
       {"PLAYER_COIN_BALANCE_BEFORE_EVENT", "PLAYER_DAYS_SINCE_INSTALL", "HOW_MANY_COINS", "PRICE_IN_DOLLAR",
        "WHERE", "POSITION_IN_THE_LIST", "PRODUCT_TYPE", "PRODUCT_ID_INTERNAL", "PLAYER_UID"},
       {{"PRODUCT_ID_INTERNAL", "4"}, {"PLAYER_DAYS_SINCE_INSTALL", "-1"}},
       -1.0f},
      {"funnel opened and closed",
       [] {
         Events().SendAppEventPurchaseFunnelConversionRate(PurchaseTypeOfPopup::Regual_Coin_Store,
                                                           PurchaseReachedStep::PopupOpened, 80, 0, 0.0f, 1);
       },
       "PURCHASE_FUNNEL_CONVERSION_RATE_M_1",
       {"SESSION_TIME_IN_SECONDS", "PURCHASE_STEP_REACHED", "TYPE_OF_POPUP", "WHERE", "NEEDED_COINS_FOR_WHAT",
        "PLAYER_COIN_BALANCE_BEFORE_EVENT", "POSITION_IN_THE_LIST", "PRICE_IN_DOLLAR",
        "TIME_ELAPSED_SINCE_POPUP_OPENED"},
       {{"PURCHASE_STEP_REACHED", "1. PopupOpened"}, {"TYPE_OF_POPUP", "Regual Coin Store"}},
       0.0f},
      {"funnel purchased",
       [] {
         Events().SendAppEventPurchaseFunnelConversionRate(PurchaseTypeOfPopup::Regual_Coin_Store,
                                                           PurchaseReachedStep::Purchased, 80, 3, 1.99f, 9);
       },
       "PURCHASE_FUNNEL_CONVERSION_RATE_M_1", {"PURCHASE_STEP_REACHED"}, {{"PURCHASE_STEP_REACHED", "3. Purchased"},
       {"TIME_ELAPSED_SINCE_POPUP_OPENED", "9"}}, 1.0f},
      {"age capped", [] { Events().SendAppEventAgeGateResponse(130); }, "PLAYER_AGE",
       {"DEVICE_MODEL", "DID_PLAYER_EVER_PAY", "IS_FIRST_SESSION", "PLAYER_LEVEL_HIGHEST_PLAYABLE", "OS_VERSION",
        "PLATFORM", "PLAYER_AGE"},
       {{"PLAYER_AGE", "100"}}, std::nullopt},
      {"age floored", [] { Events().SendAppEventAgeGateResponse(-5); }, "PLAYER_AGE", {"PLAYER_AGE"},
       {{"PLAYER_AGE", "0"}}, std::nullopt},
      {"shuffle with none", [] { Events().SendAppEventShuffleOccurred(12, false, 0); }, "MISC_SHUFFLE_OCCURRED_M",
       {"PLAYER_UID", "LEVEL_NUMBER", "IS_THIS_LEVEL_EVER_CLEARED", "HOW_MANY_TIMES", "DID_CLEAR",
        "NUMBER_OF_ITEMS_USED"},
       {{"HOW_MANY_TIMES", "0"}, {"DID_CLEAR", "NO"}}, 0.0f},
      {"unmatched moves",
       [] {
         Box().GameUnMatchedMoveBlockCount = 2;
         Box().UsedMoveCount = 14;
         Events().SendAppEventMISCUnMatchedMove(static_cast<int>(GameFailResultReason::UserManualQuitButton), 12);
       },
       "MISC_PERFORM_UNMATCHED_MOVE_M",
       {"HOW_MANY_TIMES", "FINISHED_LEVEL_AS", "PLAYER_UID", "LEVEL_NUMBER", "PLAYER_DAYS_SINCE_INSTALL",
        "USED_HOW_MANY_MOVES", "PLAYER_TOTAL_PURCHASE_COUNT"},
       {{"FINISHED_LEVEL_AS", "Dropped"}, {"USED_HOW_MANY_MOVES", "14"}}, 2.0f},
      {"halloween slot", [] {
         Events().SendAppEventHalloweenSlot(100, 90, eHalloweenSlotAccessed::ICON, 8, 2, eHalloweenSpinType::Coin);
       },
       "HALLOWEEN_SLOT_COLLECTED",
       {"ACCESSED_BY", "DAYS_SINCE_LAST_BONUS_COLLECTED", "DID_PLAYER_EVER_PAY", "PLAYER_COIN_BALANCE_BEFORE_EVENT",
        "PLAYER_COIN_BALANCE_AFTER_EVENT", "PLAYER_DAYS_SINCE_INSTALL", "REWARD_INDEX", "REWARD_TYPE",
        "SESSION_TIME_IN_MINUTES", "SPIN_TYPE", "TIME_STAMP_DAY"},
       {{"ACCESSED_BY", "Icon in Lobby"}, {"REWARD_TYPE", "Bomb"}, {"SPIN_TYPE", "Coin"}}, 58.0f},
      {"daily spin",
       [] {
         PlayerDataManager::Instance()->lastRecvDailyBonusDateTime = engine::Clock::Now().AddSeconds(-2.5 * 86400);
         Events().SendAppEventDailySpinBonusCollected(true, 3, 1, 50, false);
       }, "DAILY_SPIN_COLLECTED",
       {"DAYS_SINCE_LAST_BONUS_COLLECTED", "REWARD_INDEX", "REWARD_TYPE", "PLAYER_LEVEL_HIGHEST_PLAYABLE",
        "ACCESSED_BY", "PLAYER_UID", "PLAYER_COIN_BALANCE_BEFORE_EVENT", "SESSION_TIME_IN_SECONDS", "SPIN_TYPE"},
       {{"REWARD_INDEX", "3"}, {"ACCESSED_BY", "Automatic Popup"}, {"SPIN_TYPE", "Free"},
        {"DAYS_SINCE_LAST_BONUS_COLLECTED", "2"}},
       2.5f},
      {"season spin with 49 coins",
       [] {
         PlayerDataManager::Instance()->SetCoin(49);
         Events().SendAppEventSeansonSpinEventCollected("Christmas", 30, 0, 4, "Coin");
       },
       "COMMONEVENT_SPIN_COLLECTED",
       {"DID_PLAYER_EVER_PAY", "PLATFORM", "PLAYER_COIN_BALANCE_BEFORE_EVENT", "LEVEL_NUMBER",
        "COMMONEVENT_SPIN_COUNT", "COMMONEVENT_SPIN_TYPE", "COMMONEVENT_ITEM_INDEX", "COMMONEVENT_NAME", "SPIN_TYPE",
        "COMMONEVEBT_SPIN_REWARD_TYPE"},
       {{"COMMONEVENT_SPIN_TYPE", "50 Coin Under Spin"}, {"SPIN_TYPE", "Free"}, {"LEVEL_NUMBER", "30"}}, std::nullopt},
      {"season spin with 50 coins",
       [] {
         PlayerDataManager::Instance()->SetCoin(50);
         Events().SendAppEventSeansonSpinEventCollected("Christmas", 30, 2, 4, "Coin");
       },
       "COMMONEVENT_SPIN_COLLECTED", {"COMMONEVENT_SPIN_TYPE"},
       {{"COMMONEVENT_SPIN_TYPE", "50 Coin Up Spin"}, {"SPIN_TYPE", "Coin"}}, std::nullopt},
      {"advert completed",
       [] { Events().SendAppEventAdCompleted(5, 70, AdRewardType::StartMove3, 3, AdAccessedBy::Level_Result_Popup); },
       "REWARD_AD_WATCHING_COMPLETED_M_7",
       {"PLAYER_LOGGED_IN_AS", "PLAYER_COIN_BALANCE_BEFORE_EVENT", "ACCESSED_BY", "DID_PLAYER_EVER_WATCH_AD",
        "AD_REWARD_TYPE", "AD_REWARD_TYPE_SPECIFIC"},
       {{"AD_REWARD_TYPE", "Etc"}, {"AD_REWARD_TYPE_SPECIFIC", ""}, {"PLAYER_COIN_BALANCE_BEFORE_EVENT", "70"}},
       std::nullopt},
      {"advert funnel for one coin adds whom",
       [] {
         Events().SendAppEventAdWatchingFunnel(AdCompletedStepReached::Completed, 4, 5, 70, AdRewardType::OneCoin, 1,
                                               AdAccessedBy::OneCoin_RewardAD_Retry_popup);
       },
       "REWARD_AD_CONVERSION_RATE_M_7",
       {"PLAYER_LOGGED_IN_AS", "SHOWN_TO_WHOM", "PLAYER_COIN_BALANCE_BEFORE_EVENT", "TIME_ELAPSED_SINCE_POPUP_OPENED",
        "DID_PLAYER_EVER_WATCH_AD", "ACCESSED_BY", "AD_REWARD_TYPE", "AD_REWARD_TYPE_SPECIFIC",
        "AD_COMPLETED_STEP_REACHED"},
       {{"SHOWN_TO_WHOM", "ETC"}, {"AD_COMPLETED_STEP_REACHED", "3. Completed"}}, 1.0f},
      {"free move pack",
       [] {
         Events().SendAppEventFreeMovePackPurchased(12, 5, 40,
                                                    FreeMovePackPurchasedBy::Free__z_5_Moves_for_First_Time_Failure);
       },
       "FREE_MOVE_PACK_PURCHASED_M",
       {"TIME_STAMP_DAY", "PLAYER_UID", "LEVEL_NUMBER", "LEVEL_PLAY_TYPE", "NUMBER_OF_MOVES_GIVEN", "PURCHASED_BY",
        "PLAYER_COIN_BALANCE_BEFORE_EVENT"},
       {{"NUMBER_OF_MOVES_GIVEN", "5"}, {"PLAYER_COIN_BALANCE_BEFORE_EVENT", "40"}}, std::nullopt},
      {"login with the social account",
       [] {
         Box().loggedInType = 3;
         Box().isExistFacebookAcount = 1;
         Events().SendAppEventLoginWithFacebook();
       },
       "LOGGED_IN_WITH_FACEBOOK_ACCOUNT_M",
       {"LOGGED_IN_TYPE", "IS_FACEBOOK_ACCOUNT_NEW", "IS_PLAYER_ACCOUNT_NEW", "FROM_WHERE",
        "PLAYER_LEVEL_HIGHEST_PLAYABLE", "PLAYER_STAGE_HIGHEST_PLAYABLE", "DID_PLAYER_EVER_PAY"},
       {{"LOGGED_IN_TYPE", "Existing Account"}, {"IS_FACEBOOK_ACCOUNT_NEW", "NO"}, {"IS_PLAYER_ACCOUNT_NEW", "YES"},
        {"FROM_WHERE", "ETC"}},
       std::nullopt},
      {"first time no more lives",
       [] {
         Box().countFailStreak = 4;
         Events().SendAppEventFirstTimeNoMoreLives(9);
       },
       "FIRST_TIME_NO_MORE_LIVES_M",
       {"PLAYER_STAGE_HIGHEST_PLAYABLE", "LEVEL_NUMBER_LAST_PLAYED", "COUNT_FAIL_STREAK", "IS_FIRST_SESSION",
        "SESSION_COUNT_FAIL"},
       {{"COUNT_FAIL_STREAK", "4"}, {"LEVEL_NUMBER_LAST_PLAYED", "9"}}, 1.0f},
      {"life earned", [] { Events().SendAppEventLifeEarned(2, ItemEarnedBy::Purchased_with_Real_Money); },
       "LIFE_EARNED_M", {"EARNED_BY", "HOW_MANY_LIVES", "PLAYER_DAYS_SINCE_INSTALL", "TIME_STAMP_TIME_IN_A_DAY"},
       {{"HOW_MANY_LIVES", "2"}}, 2.0f},
      {"life consumed", [] { Events().SendAppEventLifeConsumed(PlayerAction::Player_Did_Quit, 9); },
       "LIFE_CONSUMED_M", {"PLAYER_ACTION", "LEVEL_NUMBER", "PLAYER_UID", "PLAYER_TOTAL_PURCHASE_COUNT"},
       {{"PLAYER_ACTION", "Player Did Quit"}}, -1.0f},
      {"life purchased",
       [] {
         Box().didClearLastPlayedLevel = 1;
         Events().SendAppEventLifePurchased(5, 300, 90, 9);
       },
       "LIFE_PURCHASED_M",
       {"HOW_MANY_LIVES", "PRICE_IN_COIN", "DID_CLEAR_LAST_PLAYED_LEVEL", "LEVEL_NUMBER_LAST_PLAYED",
        "PLAYER_COIN_BALANCE_BEFORE_EVENT", "PLAYER_LIFE_REMAINS", "TIME_STAMP_TIME_IN_A_DAY"},
       {{"DID_CLEAR_LAST_PLAYED_LEVEL", "YES"}, {"PRICE_IN_COIN", "90"}}, 5.0f},
      {"no more lives", [] { Events().SendAppEventLifeNoMoreLives(9); }, "LIFE_NO_MORE_LIVES_M",
       {"PLAYER_UID", "STAGE_NUMBER_LAST_PLAYED", "LEVEL_NUMBER_LAST_PLAYED", "COUNT_FAIL_STREAK",
        "SESSION_COUNT_FAIL"},
       {}, std::nullopt},
      {"life request without the all option", [] { Events().SendAppEventLifeRequestToFriends(3, 8, -1, true); },
       "LIFE_REQUEST_SENT_M",
       {"PLAYER_DAYS_SINCE_INSTALL", "WHERE", "PLAYER_UID", "ACCESSED_BY", "IS_ALL_OPTION_SELECTED",
        "DID_SELECTED_FRIENDS_MANUALY", "NUMBER_OF_FRIENDS_TO_SEND", "NUMBER_OF_FRIENDS_AVAILABLE_TO_SEND"},
       {{"IS_ALL_OPTION_SELECTED", "N/A"}, {"DID_SELECTED_FRIENDS_MANUALY", "N/A"}, {"ACCESSED_BY", "Etc"}}, 3.0f},
      {"life sent to all", [] { Events().SendAppEventLifeSendSent(4, 4, 1); }, "LIFE_SEND_SENT_M",
       {"PLAYER_UID", "ACCESSED_BY", "IS_ALL_OPTION_SELECTED", "DID_SELECTED_FRIENDS_MANUALY",
        "NUMBER_OF_FRIENDS_TO_SEND", "NUMBER_OF_FRIENDS_AVAILABLE_TO_SEND"},
       {{"IS_ALL_OPTION_SELECTED", "YES"}, {"DID_SELECTED_FRIENDS_MANUALY", "NO"}}, 4.0f},
      {"map object", [] { Events().SendAppEventMISCWorldMapObjectClicked(2, "tree"); },
       "MISC_WORLD_MAP_OBJECT_CLICKED_M",
       {"PLAYER_STAGE_HIGHEST_PLAYABLE", "EPISODE_NUMBER", "OBJECT_NUMBER", "PLAYER_LIFE_REMAINS"},
       {{"OBJECT_NUMBER", "tree"}}, std::nullopt},
      {"shortcut menu", [] { Events().SendAppEventMISCUseIOSShortcutItemMenu(3); }, "MISC_IOS_SHORTCUT_MENU_START_M",
       {"PLAYER_LIFE_REMAINS", "SHORT_CUT_MENU_NAME"}, {{"SHORT_CUT_MENU_NAME", "Star Ranking"}}, std::nullopt},
      {"tree tutorial", [] { Events().SendAppEventMISCExceptionGretelsTreeTutorial(); },
       "MISC_TREE_TUTORIAL_PROBLEM_M",
       {"PLAYER_UID", "PLAYER_DAYS_SINCE_INSTALL", "PLAYER_COIN_BALANCE_BEFORE_EVENT", "SESSION_COUNT_PLAY",
        "PLAYER_RESOURCE_REMAINS_STARCANDY"},
       {}, std::nullopt},
      {"update popup pushed",
       [] {
         Box().forceUpdate = true;
         Events().SendAppEventMISCUpdatePopup(true);
       },
       "MISC_UPDATE_POPUP_M", {"PLATFORM", "IS_FORCED_UPDATE", "DID_PUSH_UPDATE_BUTTON"},
       {{"IS_FORCED_UPDATE", "YES"}, {"DID_PUSH_UPDATE_BUTTON", "YES"}}, 1.0f},
      {"unexpected reward",
       [] { Events().SendAppEventMISCUnexpectedRewardItem(17, ItemEarnedBy::Purchased_with_Real_Money); },
       "MISC_UNEXPECTED_REWARD_M", {"PLATFORM", "WHAT_FEATURE", "INDEX", "SPECIFIC_APP_VERSION"},
       {{"WHAT_FEATURE", "Purchased_with_Real_Money"}, {"INDEX", "17"}}, std::nullopt},
      {"offline play", [] { Events().SendAppEventMISCOfflinePlayOccured(3); }, "MISC_OFFLINE_PLAY_OCCURED_M",
       {"PLATFORM", "HOW_MANY_PLAYS_OFFINE"}, {{"HOW_MANY_PLAYS_OFFINE", "3"}}, 3.0f},
      {"update slide shown", [] { Events().SendAppEventMISCUpdateSlideConversionRate(false, "2.1.0"); },
       "MISC_UPDATE_SLIDE_CONVERSION_RATE_M",
       {"DID_PLAYER_EVER_PAY", "UPDATED_COMPLETED_STEP_REACHED", "VERSION_MOBILE_LATEST"},
       {{"UPDATED_COMPLETED_STEP_REACHED", "1. Update Slide Shown"}, {"VERSION_MOBILE_LATEST", "2.1.0"}}, 0.0f},
      {"back button", [] { Events().SendAppEventMISCTryToQuitByBackButton(); }, "MISC_TRY_TO_QUIT_BY_BACK_BUTTON_M",
       {"PLAYER_UID", "PLAYER_LOGGED_IN_AS", "PLAYER_DAYS_SINCE_INSTALL", "PLAYER_HOURS_SINCE_LAST_SESSION_END",
        "PLAYER_LEVEL_HIGHEST_PLAYABLE", "PLAYER_STAGE_HIGHEST_PLAYABLE", "DID_PLAYER_EVER_PAY",
        "PLAYER_TOTAL_SPENT_IN_DOLLAR", "PLAYER_TOTAL_PURCHASE_COUNT", "SESSION_TIME_IN_MINUTES",
        "SESSION_COUNT_PLAY", "TIME_STAMP_DAY", "TIME_STAMP_TIME_IN_A_DAY"},
       {}, std::nullopt},
      {"quit answer", [] { Events().SendAppEventMISCPlayerRespondToQuitPopup("Back Button"); },
       "MISC_PLAYER_RESPOND_TO_QUIT_POPUP_M", {"TIME_STAMP_TIME_IN_A_DAY", "PLAYER_RESPONSE"},
       {{"PLAYER_RESPONSE", "Back Button"}}, 1.0f},
      {"local push", [] { Events().SendAppEventPushNoti(107, "come back"); }, "PUSH_NOTI_LOCAL_OPENED_M",
       {"PUSH_ID", "PUSH_MESSAGE", "PLAYER_LEVEL_HIGHEST_PLAYABLE", "PLAYER_DAYS_SINCE_LAST_SESSION_END"},
       {{"PUSH_ID", "RETENTION_D07"}}, std::nullopt},
      {"server push of a relaunch",
       [] { Events().SendAppEventPushRemoteNoti("", "Hi", "Play", {{"level", "9"}, {"b", "x"}}); },
       "PUSH_NOTI_GLOBAL_OPENED_M",
       {"PUSH_ID", "PUSH_TITLE", "PUSH_MESSAGE", "PUSH_JSON_PARAM_B", "PUSH_JSON_PARAM_LEVEL", "SESSION_STARTED_AS",
        "PLAYER_DAYS_SINCE_INSTALL", "TIME_STAMP_DAY", "TIME_STAMP_TIME_IN_A_DAY", "PLATFORM",
        "PLAYER_HOURS_SINCE_LAST_SESSION_END", "PLAYER_DAYS_SINCE_LAST_SESSION_END"},
       {{"PUSH_ID", "N/A"}, {"PUSH_JSON_PARAM_LEVEL", "9"}, {"SESSION_STARTED_AS", "Relaunched"}}, std::nullopt},
      {"server push of a resume",
       [] {
         Box().remotePushAs = SessionStartedAs::Resumed;
         Events().SendAppEventPushRemoteNoti("p1", "Hi", "Play", {});
       },
       "PUSH_NOTI_GLOBAL_OPENED_M",
       {"PUSH_ID", "SESSION_STARTED_AS", "PLAYER_LEVEL_HIGHEST_PLAYABLE", "PLAYER_UID",
        "PLAYER_DAYS_SINCE_LAST_PURCHASE", "PLAYER_DAYS_SINCE_INSTALL"},
       {{"PUSH_ID", "p1"}}, std::nullopt},
      {"festival download", [] { Events().SendAppEventBlockFestivalDownloadConversionRate(true, "Other Title"); },
       "BLOCK_FESTIVAL_VOTE_CONVERSION_RATE",
       {"DID_PLAYER_EVER_PAY", "SESSION_COUNT_PLAY", "PLATFORM", "PLAYER_COIN_BALANCE_BEFORE_EVENT",
        "CROSSPROMOTION_STEP_REACHED"},
       {{"CROSSPROMOTION_STEP_REACHED", "Vote : Other Title"}}, 1.0f},
      {"level rating", [] { Events().SendAppEventLevelRatingAnswer(12, false, 2); }, "LEVEL_RATING_ANSWER_M",
       {"PLAYER_UID", "PREVIOUSLY_FAIL_COUNT", "LEVEL_NUMBER", "HOW_MANY_STARS", "WHAT_BUTTON_CLICKED"},
       {{"WHAT_BUTTON_CLICKED", "BAD"}}, 0.0f},
      {"level rating answered", [] { Events().SendAppEventLevelRatingConversionRate(12, true, 3); },
       "LEVEL_RATING_CONVERSION_RATE_M", {"LEVEL_NUMBER", "DID_PLAYER_RESPOND", "HOW_MANY_STARS"},
       {{"DID_PLAYER_RESPOND", "YES"}}, 1.0f},
      {"reward box closed", [] { Events().SendAppEventRandomBoxClosedByX(); }, "RANDOMBOX_CLOSED_BY_X",
       {"PLAYER_UID", "SESSION_TIME_IN_MINUTES", "PLAYER_STAGE_HIGHEST_PLAYABLE"}, {}, std::nullopt},
      {"publish permission asked",
       [] { Events().SendAppEventGetPermissionPublish(GetPermissionActionType::Impression); },
       "FB_API_POPUP_POSTING_M", {"ACTION_TYPE", "PLAYER_LEVEL_HIGHEST_PLAYABLE", "SESSION_TIME_IN_SECONDS"},
       {{"ACTION_TYPE", "Impression"}}, 1.0f},
      {"daily status",
       [] {
         PlayerDataManager::Instance()->SetCoin(120);
         Events().SendAppEventDailyPlayerStatus();
       },
       "DAILY_PLAYER_STATUS_M_2",
       {"PLAYER_UID", "PLAYER_LOGGED_IN_AS", "PLATFORM", "PLAYER_COIN_BALANCE_BEFORE_EVENT",
        "PLAYER_TOTAL_SPENT_IN_DOLLAR", "PLAYER_TOTAL_PURCHASE_COUNT", "PLAYER_AVERAGE_PRICE_PER_PURCHASE",
        "PLAYER_DAYS_SINCE_LAST_PURCHASE", "PLAYER_DAYS_SINCE_INSTALL", "PLAYER_LEVEL_HIGHEST_PLAYABLE",
        "PLAYER_DATE_OF_INSTALL", "PLAYER_STAGE_HIGHEST_PLAYABLE", "DID_PLAYER_EVER_PAY",
        "PLAYER_ITEM_REMAINS_MAGICHAMMER", "PLAYER_ITEM_REMAINS_CANDYCRANE", "PLAYER_ITEM_REMAINS_CANDYBOMB",
        "PLAYER_NUMBER_OF_GAME_FRIENDS", "PLAYER_DAYS_SINCE_LAST_SESSION_END", "PLAYER_RESOURCE_REMAINS_WATER",
        "PLAYER_RESOURCE_REMAINS_STARCANDY"},
       {{"PLAYER_COIN_BALANCE_BEFORE_EVENT", "120"}}, 120.0f},
      {"session start", [] { Events().SendAppEventPlayerSessionStart(30, SessionStartedAs::Resumed); },
       "PLAYER_SESSION_START_M",
       {"PLATFORM", "OS_VERSION", "DEVICE_MODEL", "SCREEN_RESOLUTION", "PLAYER_TOTAL_SPENT_IN_DOLLAR",
        "IS_FIRST_SESSION", "TIME_STAMP_TIME_IN_A_DAY", "IS_PUSH_ALLOWED", "PLAYER_HOURS_SINCE_LAST_SESSION_END",
        "SESSION_STARTED_AS", "PLAYER_TOTAL_ADS_COUNT", "ADS_LOYALTY"},
       {{"IS_PUSH_ALLOWED", "N/A"}, {"PLAYER_HOURS_SINCE_LAST_SESSION_END", "30"}, {"SESSION_STARTED_AS", "Resumed"}},
       std::nullopt},
      {"advert source", [] { Events().SendAppEventPlayerADSource(); }, "SEGMENT_UA_SOURCE_M",
       {"IS_ORGANIC_PRESUMABLY", "AD_NETWORK", "AD_CAMPAIGN_NAME", "PLATFORM", "PLAYER_DATE_OF_INSTALL",
        "DID_PLAYER_EVER_PAY"},
       {{"AD_NETWORK", "N/A"}}, std::nullopt},
      {"clear popup closed",
       [] {
         Box().stageClearedPopupClosedAction = StageClearPopupClosedAction::Close;
         Box().prevGamePlayCount = 4;
         Events().SendAppEventPopupLevelCleared();
       },
       "POPUP_LEVEL_CLEARED", {"PLAYER_ACTION", "PREVIOUSLY_PLAYED_COUNT"},
       {{"PLAYER_ACTION", "X"}, {"PREVIOUSLY_PLAYED_COUNT", "4"}}, 0.0f},
      {"clear score, a record",
       [] {
         Box().prevGameBestScore = 3000;
         Events().SendAppEventLevelClearScore(12, 3, 5000, 2);
       },
       "LEVEL_CLEAR_SCORE_M",
       {"LEVEL_NUMBER", "LEVEL_PLAY_TYPE", "LEVEL_GAME_MODE", "IS_FIRST_CLEAR", "GAME_RESULT_NUMBER_OF_STARS",
        "GAME_RESULT_SCORE", "PREVIOUSLY_PLAYED_COUNT", "PREVIOUSLY_FAIL_COUNT", "PREVIOUS_RECORD_NUMBER_OF_STARS",
        "IS_HIGH_SCORE", "NUMBER_OF_MOVES_LEFT", "NUMBER_OF_ITEMS_USED", "ITEM_TYPE_USED_1", "ITEM_TYPE_USED_5",
        "PLAYER_LIFE_REMAINS", "TIME_STAMP_TIME_IN_A_DAY"},
       {{"IS_HIGH_SCORE", "YES"}, {"NUMBER_OF_MOVES_LEFT", "2"}}, 5000.0f},
      {"reset without a move", [] { Events().SendAppEventLevelResetWithoutUsingMove(12); },
       "LEVEL_RESET_WITHOUT_USING_MOVE_M",
       {"PLATFORM", "PLAYER_LIFE_REMAINS", "DID_PLAYER_EVER_PAY", "PLAYER_DAYS_SINCE_INSTALL",
        "PLAYER_DAYS_SINCE_LAST_SESSION_END", "LEVEL_NUMBER", "LEVEL_GAME_MODE", "PLAYER_COIN_BALANCE_BEFORE_EVENT"},
       {}, std::nullopt},
      {"purchase", [] { Events().SendAppEventPurchased(12, 10, 300, 1, 2.99f); }, "PURCHASES_M",
       {"PLAYER_COIN_BALANCE_BEFORE_EVENT", "PLAYER_TOTAL_SPENT_IN_DOLLAR", "PLAYER_TOTAL_PURCHASE_COUNT",
        "PLAYER_DAYS_SINCE_LAST_SESSION_END", "PLAYER_DAYS_SINCE_LAST_PURCHASE", "PLAYER_LEVEL_HIGHEST_PLAYABLE",
        "HOW_MANY_COINS", "PRICE_IN_DOLLAR", "NEEDED_COINS_FOR_WHAT", "WHERE", "POSITION_IN_THE_LIST",
        "PRODUCT_TYPE", "IS_FIRST_TIME_PURCHASE", "PLATFORM"},
       {{"HOW_MANY_COINS", "300"}, {"PRODUCT_TYPE", "Regular Coin Pack"}}, 2.99f},
      {"coins earned", [] { Events().SendAppEventCoinEarned(12, 10, 50, 60, ItemEarnedBy::Purchased_with_Real_Money); },
       "COIN_EARNED_M",
       {"PLAYER_COIN_BALANCE_BEFORE_EVENT", "PLAYER_COIN_BALANCE_AFTER_EVENT", "PLAYER_LIFE_REMAINS",
        "PLAYER_DAYS_SINCE_LAST_LOGIN", "IS_THIS_LEVEL_EVER_CLEARED", "PLAYER_LEVEL_HIGHEST_PLAYABLE",
        "HOW_MANY_COINS", "EARNED_BY"},
       {{"HOW_MANY_COINS", "50"}, {"EARNED_BY", "Purchased with Real Money"}}, 50.0f},
      {"item earned",
       [] { Events().SendAppEventInGameItemEarned(BoosterType::HBomb, ItemEarnedBy::Purchased_with_Coins, 3, 99, 1); },
       "INGAME_ITEM_EARNED_M",
       {"ITEM_TYPE", "HOW_MANY_ITEMS", "EARNED_BY", "NUMBER_OF_THIS_ITEM_IN_STOCK", "PLAYER_DAYS_SINCE_INSTALL",
        "PLAYER_LEVEL_HIGHEST_PLAYABLE", "TIME_STAMP_DAY", "TIME_STAMP_TIME_IN_A_DAY"},
       {{"ITEM_TYPE", "H Bomb"}, {"NUMBER_OF_THIS_ITEM_IN_STOCK", "1"}}, 3.0f},
      {"free item used", [] { Events().SendAppEventFreeInGameItemUsed(12, 1, BoosterType::Shuffle, 25, 20, {2, 3}); },
       "FREE_INGAME_ITEM_USED_M",
       {"ITEM_TYPE", "LEVEL_NUMBER", "LEVEL_PLAY_TYPE", "LEVEL_GAME_MODE", "NUMBER_OF_THIS_ITEM_IN_STOCK",
        "LEVEL_OBJECTIVE_LEFT", "NUMBER_OF_MOVES_GIVEN", "NUMBER_OF_MOVES_LEFT", "PLAYER_LIFE_REMAINS"},
       {{"ITEM_TYPE", "Mellith Shuffle"}, {"LEVEL_OBJECTIVE_LEFT", "5"}}, std::nullopt},
      {"first fail", [] { Events().SendAppEventFirstTimeLevelFailed(12); }, "FIRST_TIME_LEVEL_FAILED_M",
       {"PLAYER_DAYS_SINCE_INSTALL", "PLAYER_DAYS_SINCE_LAST_LOGIN", "PLAYER_LEVEL_HIGHEST_PLAYABLE", "LEVEL_NUMBER",
        "DID_PLAYER_EVER_PAY", "IS_FIRST_SESSION", "SESSION_TIME_IN_SECONDS", "SESSION_COUNT_PLAY"},
       {}, 12.0f},
      {"funnel shown", [] { Events().SendAppEventPurchaseFunnelPopupShown(PurchaseTypeOfPopup::Double_Coin_Store); },
       "PURCHASE_FUNNEL_POPUP_SHOWN_M_1",
       {"WHERE", "NEEDED_COINS_FOR_WHAT", "PLATFORM", "TIME_STAMP_DAY", "TIME_STAMP_TIME_IN_A_DAY",
        "PLAYER_LIFE_REMAINS", "PLAYER_DAYS_SINCE_INSTALL", "PLAYER_DAYS_SINCE_LAST_PURCHASE",
        "PLAYER_LEVEL_HIGHEST_PLAYABLE", "TYPE_OF_POPUP", "PLAYER_COIN_BALANCE_BEFORE_EVENT"},
       {{"TYPE_OF_POPUP", "Double Coin Store"}}, std::nullopt},
      {"funnel button",
       [] {
         Events().SendAppEventPurchaseFunnelButtonClicked(PurchaseTypeOfPopup::Regual_Coin_Store, 30, 5.99f, 7);
       },
       "PURCHASE_FUNNEL_BUTTON_CLICKED_M_1",
       {"WHERE", "NEEDED_COINS_FOR_WHAT", "PLATFORM", "PLAYER_LIFE_REMAINS", "PLAYER_DAYS_SINCE_INSTALL",
        "PLAYER_DAYS_SINCE_LAST_PURCHASE", "PLAYER_LEVEL_HIGHEST_PLAYABLE", "SESSION_TIME_IN_SECONDS",
        "TYPE_OF_POPUP", "PLAYER_COIN_BALANCE_BEFORE_EVENT", "POSITION_IN_THE_LIST", "PRICE_IN_DOLLAR",
        "TIME_ELAPSED_SINCE_LAST_STEP_IN_SEC"},
       {{"POSITION_IN_THE_LIST", "30"}, {"TIME_ELAPSED_SINCE_LAST_STEP_IN_SEC", "7"}}, std::nullopt},
      {"funnel confirmed",
       [] {
         Events().SendAppEventPurchaseFunnelConfirmed(PurchaseTypeOfPopup::Regual_Coin_Store, 44, 30, 5.99f, 2);
       },
       "PURCHASE_FUNNEL_CONFIRMED_M_1", {"TYPE_OF_POPUP", "PLAYER_COIN_BALANCE_BEFORE_EVENT"},
       {{"PLAYER_COIN_BALANCE_BEFORE_EVENT", "44"}}, std::nullopt},
      {"cross-promotion closed", [] { Events().SendAppEventVantrelCrossPromotionConversionRate(true, "Lobby Icon"); },
       "CROSS_PROMOTION_CONVERSION_RATE_M",
       {"DID_PLAYER_EVER_PAY", "SESSION_COUNT_PLAY", "PLAYER_DAYS_SINCE_INSTALL", "PLAYER_LEVEL_HIGHEST_PLAYABLE",
        "PLAYER_HOURS_SINCE_LAST_SESSION_END", "PLAYER_DAYS_SINCE_LAST_SESSION_END", "PLATFORM",
        "PLAYER_COIN_BALANCE_BEFORE_EVENT", "GAME_NAME", "ACCESSED_BY", "CROSSPROMOTION_STEP_REACHED"},
       {{"ACCESSED_BY", "Lobby Icon"}, {"CROSSPROMOTION_STEP_REACHED", "1. Popup Opened"}}, 0.0f},
      {"advert paid", [] { Events().SendAppEventAdCompleteSimple(AdAccessedBy::DailyFreeCoin); },
       "REWARD_AD_WATCHING_COMPLETED_SIMPLE",
       {"DID_PLAYER_EVER_PAY", "SESSION_COUNT_PLAY", "PLAYER_DAYS_SINCE_INSTALL", "TIME_STAMP_DAY",
        "TIME_STAMP_TIME_IN_A_DAY", "PLAYER_LEVEL_HIGHEST_PLAYABLE", "PLAYER_HOURS_SINCE_LAST_SESSION_END",
        "PLAYER_DAYS_SINCE_LAST_SESSION_END", "WHERE", "PLAYER_COIN_BALANCE_BEFORE_EVENT", "PLATFORM",
        "ACCESSED_BY"},
       {{"ACCESSED_BY", "DailyFreeCoin"}}, std::nullopt},
      {"two reward boxes", [] { Events().SendAppEventRandomBoxResult(2, 12, true, 90, 1, 20, false); },
       "RANDOMBOX_CONVERSION_M",
       {"DID_PLAYER_EVER_PAY", "PLATFORM", "SESSION_TIME_IN_MINUTES", "TIME_STAMP_DAY", "TIME_STAMP_TIME_IN_A_DAY",
        "HOW_MANY_BOXES_OPENED", "USED_ALL_OPEN", "REWARD_TYPE", "REWARD_TYPE_SPECIFIC"},
       {{"USED_ALL_OPEN", "NO"}, {"REWARD_TYPE_SPECIFIC", "Coin +20"}}, 1.0f},
      {"age question", [] { Events().SendAppEventAgeGateStart(); }, "PLAYER_AGE_GATE_START",
       {"DEVICE_MODEL", "DID_PLAYER_EVER_PAY", "IS_FIRST_SESSION", "PLAYER_LEVEL_HIGHEST_PLAYABLE", "OS_VERSION",
        "PLATFORM"},
       {}, std::nullopt},
      {"festival vote closed", [] { Events().SendAppEventBlockFestivalVoteConversionRate(false, "Other Title"); },
       "BLOCK_FESTIVAL_VOTE_CONVERSION_RATE", {"CROSSPROMOTION_STEP_REACHED"},
       {{"CROSSPROMOTION_STEP_REACHED", "Popup Closed"}}, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AppEventManager::ResetForTests();
    tests::ClearAppEvents();
    c.send();
    ASSERT_EQ(AppEvents().size(), 1u);
    const AppEvent& event = AppEvents().back();
    EXPECT_EQ(event.name, c.name);
    EXPECT_TRUE(InOrder(Keys(event), c.keys)) << testing::PrintToString(Keys(event));
    for (const auto& [key, value] : c.values) EXPECT_EQ(Param(event, key), value) << key;
    EXPECT_EQ(event.valueToSum, c.sum);
  }
}

TEST_F(AppEventCatalogueTest, TheLevelClearReportsTheBoostersInTheOrderUsed) {
  const std::vector<std::pair<std::vector<BoosterType>, std::vector<std::string>>> cases = {
      {{}, {"NONE", "NONE", "NONE", "NONE", "NONE"}},
      {{BoosterType::Hammer, BoosterType::Move5}, {"Magic Hammer", "Move+5", "NONE", "NONE", "NONE"}},
  };
  for (const auto& [used, names] : cases) {
    tests::ClearAppEvents();
    Box().listUsedBoosterOrder = used;
    Events().SendAppEventLevelClear(12, 2, 4000, 3);
    const AppEvent& event = Only();
    EXPECT_EQ(Param(event, "NUMBER_OF_ITEMS_USED"), std::to_string(used.size()));
    for (size_t i = 0; i < names.size(); ++i)
      EXPECT_EQ(Param(event, "ITEM_TYPE_USED_" + std::to_string(i + 1)), names[i]);
    const std::vector<std::string> keys = Keys(event);
    EXPECT_TRUE(InOrder(keys, {"LEVEL_NUMBER", "LEVEL_GAME_MODE", "IS_FIRST_CLEAR", "LEVEL_PLAY_TYPE",
                               "GAME_RESULT_NUMBER_OF_STARS", "GAME_RESULT_SCORE", "PREVIOUSLY_PLAYED_COUNT",
                               "PREVIOUSLY_FAIL_COUNT", "PREVIOUS_RECORD_NUMBER_OF_STARS", "PLAYTIME_IN_SECONDS",
                               "NUMBER_OF_MOVES_LEFT", "NUMBER_OF_ITEMS_USED", "ITEM_TYPE_USED_1", "ITEM_TYPE_USED_5",
                               "PLAYER_LIFE_REMAINS", "TIME_STAMP_DAY", "TIME_STAMP_TIME_IN_A_DAY", "AREA_TUTORIAL"}));
    EXPECT_EQ(event.valueToSum, 2.0f);
  }
}

TEST_F(AppEventCatalogueTest, PlayTimeIsRoundedToWholeSecondsAndNeverNegative) {
  const std::vector<std::pair<double, std::string>> cases = {{124.3, "124"}, {124.7, "125"}, {-30.0, "0"}};
  for (const auto& [seconds, reported] : cases) {
    tests::ClearAppEvents();
    Box().dateTimeGameStart = engine::Clock::Now().AddSeconds(-seconds);
    Events().SendAppEventLevelClear(12, 1, 100, 0);
    Events().SendAppEventLevelFail(12, 0, 100, 0, {});
    ASSERT_EQ(AppEvents().size(), 2u);
    for (const AppEvent& event : AppEvents()) EXPECT_EQ(Param(event, "PLAYTIME_IN_SECONDS"), reported) << seconds;
  }
}

TEST_F(AppEventCatalogueTest, TheFailValueIsTheShareOfGoalsDoneOr100WithoutGoals) {
  const std::vector<std::tuple<int32_t, std::vector<int32_t>, float>> cases = {
      {40, {6, 4}, 0.75f}, {40, {40}, 0.0f}, {0, {}, 100.0f}};
  for (const auto& [total, left, value] : cases) {
    tests::ClearAppEvents();
    Box().totalCollectCount = total;
    Events().SendAppEventLevelFail(12, 0, 0, 0, left);
    EXPECT_EQ(Only().valueToSum, value) << total;
  }
}

TEST_F(AppEventCatalogueTest, TheQuitValueNamesHowTheLevelEnded) {
  const std::vector<std::pair<int32_t, std::string>> cases = {{-1, "YES"}, {1, "YES-retry"}, {0, "NO"}};
  for (const auto& [quit, reported] : cases) {
    tests::ClearAppEvents();
    Box().didPlayerQuit = quit;
    Events().SendAppEventLevelFail(12, 0, 0, 0, {});
    EXPECT_EQ(Param(Only(), "DID_PLAYER_QUIT"), reported);
  }
}

TEST_F(AppEventCatalogueTest, TimeSpentDropsTenMinutesOrMoreAndMeasuresFromEveryCall) {
  Box().dateTimeSpendStart = engine::Clock::Now();
  engine::Clock::Advance(600.0);
  Events().SendAppEventTimeSpent(static_cast<int>(SceneType::Lobby), 12);
  EXPECT_TRUE(AppEvents().empty());
  engine::Clock::Advance(599.0);
  Events().SendAppEventTimeSpent(static_cast<int>(SceneType::Game), 12);
  const AppEvent& event = Only();
  EXPECT_EQ(event.name, "TIME_SPENT_M_2");
  EXPECT_EQ(Param(event, "TIME_SPENT_IN_SECOND"), "599");
  EXPECT_EQ(Param(event, "WHERE"), "In-game");
  EXPECT_EQ(event.valueToSum, 599.0f);
  EXPECT_TRUE(InOrder(Keys(event), {"TIME_SPENT_IN_SECOND", "WHERE", "ORIENTATION", "LEVEL_NUMBER",
                                    "LEVEL_PLAY_TYPE", "PLAYER_UID", "DID_PLAYER_EVER_PAY",
                                    "PLAYER_DAYS_SINCE_INSTALL", "PLAYER_DAYS_SINCE_LAST_PURCHASE",
                                    "PLAYER_DAYS_SINCE_LAST_LOGIN", "PLATFORM"}));
}

TEST_F(AppEventCatalogueTest, BuildersThatSendNothingSendNothing) {
  Box().GameUnMatchedMoveBlockCount = 0;
  Events().SendAppEventMISCUnMatchedMove(static_cast<int>(GameFailResultReason::Clear), 12);
  Events().SendAppEventCreateSpecialBlock(12, true);
  Events().SendAppEventGetPermissionFriendList(GetPermissionActionType::Impression);
  Events().SendAppEventGameComplete(CurrentLevelCache::LevelFigures{});
  Events().SendAppEventToVantrelGamesLogger("X", AppEventDictionary{}, 1.0f);
  Events().SendAppEventToVantrelGamesLogger(std::map<std::string, std::string>{{"a", "b"}});
  Events().SendAppEventMISCUseIOSShortcutItemMenu(5);
  Box().stageClearedPopupClosedAction = StageClearPopupClosedAction::None;
  Events().SendAppEventPopupLevelCleared();
  EXPECT_TRUE(AppEvents().empty());

  Events().SendAppEventPreBoosterBuyAndStock();  // the one event without parameters
  EXPECT_EQ(Only().name, "PREBOOSTER_BUY_AND_STOCK");
  EXPECT_FALSE(Only().parameters.has_value());
  EXPECT_EQ(Only().valueToSum, 1.0f);
}

TEST_F(AppEventCatalogueTest, SideEffectsStandWhenTheEventIsDropped) {
  platform::SocialSdk::ResetClassState();  // not up: every event is dropped
  Events().SendAppEventCoinConsumed(30, 12, 100, 70, CoinCategory::InGameItem, "Hammer", 7);
  Events().SendAppEventInGameItemUsed(12, 30, 2, BoosterType::Hammer, 20, 11, {3});
  Events().SendAppEventInGameItemUsed(12, 30, 1, BoosterType::Shuffle, 20, 10, {3});
  Events().SendAppEventFirstTimeLevelFailed(12);
  Events().SendAppEventFirstTimeNoMoreLives(12);
  Box().isOpenedUpdatePopup = true;
  Events().SendAppEventMISCUpdatePopup(false);
  Events().SendAppEventPurchaseFunnelPopupShown(PurchaseTypeOfPopup::Regual_Coin_Store);
  const DateTime shown = engine::Clock::Now();
  engine::Clock::Advance(40.0);
  Events().SendAppEventTimeSpent(static_cast<int>(SceneType::Lobby), 12);

  EXPECT_TRUE(AppEvents().empty());
  EXPECT_EQ(AppEventManager::DroppedBeforeInit(), 8);
  const AppEventTempBox& box = Box();
  EXPECT_EQ(box.TotalSpentCoin, 30);
  EXPECT_EQ(box.TotalSpendInGameItemsCount, 2);
  EXPECT_EQ(box.NumOfItemsAlreadyUsedInLevel, 2);
  EXPECT_EQ(box.itemTypeUsedRightBefore, BoosterType::Shuffle);
  EXPECT_TRUE(box.IsFirstLevelFail);
  EXPECT_EQ(engine::Prefs::GetInt("FirstLevelFail", 0), 1);
  EXPECT_TRUE(box.IsFirstLifeZero);
  EXPECT_EQ(engine::Prefs::GetInt("FirstLifeZero", 0), 1);
  EXPECT_FALSE(box.isOpenedUpdatePopup);
  EXPECT_EQ(box.PurchaseFunnelStepElapsedTime.Ticks(), shown.Ticks());
  EXPECT_EQ(box.dateTimeSpendStart.Ticks(), engine::Clock::Now().Ticks());
}

TEST_F(AppEventCatalogueTest, TheItemUsedEventNamesTheBoosterUsedRightBefore) {
  Events().SendAppEventInGameItemUsed(12, 30, 2, BoosterType::Hammer, 20, 11, {3});
  Events().SendAppEventInGameItemUsed(12, 0, 0, BoosterType::Move5, 20, 0, {3});
  ASSERT_EQ(AppEvents().size(), 2u);
  EXPECT_EQ(Param(AppEvents()[0], "ITEM_TYPE_USED_RIGHT_BEFORE"), "NONE");
  EXPECT_EQ(Param(AppEvents()[0], "NUMBER_OF_ITEMS_ALREADY_USED"), "0");
  EXPECT_EQ(Param(AppEvents()[1], "ITEM_TYPE"), "Move+5");
  EXPECT_EQ(Param(AppEvents()[1], "ITEM_TYPE_USED_RIGHT_BEFORE"), "Hammer");
  EXPECT_EQ(Param(AppEvents()[1], "NUMBER_OF_ITEMS_ALREADY_USED"), "1");
}

TEST_F(AppEventCatalogueTest, LocalNoticesAndSlotRewardsHaveTheirNames) {
  const std::vector<std::pair<int, std::string>> pushes = {
      {1, "RETENTION_D00"}, {4, "RETENTION_D03"}, {5, ""},   {8, "LIFE_RESTORED_FULL"}, {104, "RETENTION_D04"},
      {128, "RETENTION_D28"}, {129, ""},          {250, "ENGAGEMENT_LUNCH_TIME"}, {399, "ENGAGEMENT_DINNER_TIME"},
      {400, "ENGAGEMENT_BED_TIME"}, {500, ""}};
  for (const auto& [index, name] : pushes) EXPECT_EQ(AppEventManager::GetLocalNotiPushID(index), name) << index;
  const std::vector<std::tuple<int, std::string, float>> rewards = {
      {1, "Coin", 3.0f}, {7, "Hammer", 24.0f}, {16, "Shuffle", 0.0f}, {18, "VBomb", 57.0f},
      {19, "BoosterMove3", 0.0f}, {21, "BoosterBomb", 9.0f}, {2, "ETC", 0.0f}};
  for (const auto& [index, type, worth] : rewards) {
    EXPECT_EQ(AppEventManager::GetHalloweenRewardType(index), type) << index;
    EXPECT_EQ(AppEventManager::GetHalloweenSpinValueToSum(index, 3), worth) << index;
  }
}

// Every row that sends names an upper-case event, and its own keys are
// upper case too: a typo in the table would reach the analytics side unseen.
TEST_F(AppEventCatalogueTest, EveryRowNamesItsEventAndKeysInUpperCase) {
  const auto upper = [](const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
      return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
  };
  for (const AppEventRow& row : AppEventCatalogue::Rows()) {
    if (row.Sends()) {
      EXPECT_TRUE(upper(row.name)) << row.name;
    }
    for (const std::string& key : row.OwnKeys()) EXPECT_TRUE(upper(key)) << row.name << " " << key;
  }
}

}  // namespace
