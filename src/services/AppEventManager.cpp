#include "services/AppEventManager.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <utility>

#include "data/PlayerDataManager.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "foundation/GlobalSetting.h"
#include "foundation/Utils.h"
#include "level/GameFailResultReason.h"
#include "platform/SocialSdk.h"
#include "services/CM_main.h"
#include "ui/PopupManager.h"
#include "ui/PopupType.h"
#include "ui/SceneType.h"

namespace {

using P = AppEventCommonParam::ParamType;
using G = AppEventCommonParam::ParamTypeIncGID;
using Common = AppEventCommonParameters;

constexpr P kAdvertList[] = {P::PLAYER_UID,
                             P::DID_PLAYER_EVER_PAY,
                             P::SESSION_COUNT_PLAY,
                             P::PLAYER_DAYS_SINCE_INSTALL,
                             P::TIME_STAMP_DAY,
                             P::TIME_STAMP_TIME_IN_A_DAY,
                             P::PLAYER_LEVEL_HIGHEST_PLAYABLE,
                             P::PLAYER_STAGE_HIGHEST_PLAYABLE,
                             P::PLAYER_HOURS_SINCE_LAST_SESSION_END,
                             P::PLAYER_DAYS_SINCE_LAST_SESSION_END,
                             P::WHERE,
                             P::PLATFORM,
                             P::PLAYER_LOGGED_IN_AS};
constexpr P kLevelEndCommon[] = {P::BUFFS_APPLIED, P::PLAYER_UID, P::TIME_STAMP_DAY, P::TIME_STAMP_TIME_IN_A_DAY};
constexpr G kLevelEndLevel[] = {G::STAGE_NUMBER, G::LEVEL_NUMBER, G::LEVEL_PLAY_TYPE, G::LEVEL_GAME_MODE,
                                G::IS_THIS_LEVEL_EVER_CLEARED};
constexpr G kLevelFour[] = {G::STAGE_NUMBER, G::LEVEL_NUMBER, G::LEVEL_GAME_MODE, G::LEVEL_PLAY_TYPE};
// The closing keys of the level clear, score and fail events.
constexpr P kLevelResultTail[] = {P::BUFFS_APPLIED, P::PLAYER_LIFE_REMAINS, P::PLAYER_UID, P::TIME_STAMP_DAY,
                                  P::TIME_STAMP_TIME_IN_A_DAY};
// The age gate's question and answer.
constexpr P kAgeList[] = {P::DEVICE_MODEL, P::DID_PLAYER_EVER_PAY, P::IS_FIRST_SESSION,
                          P::PLAYER_LEVEL_HIGHEST_PLAYABLE, P::OS_VERSION, P::PLATFORM};

int32_t Sum(const std::vector<int32_t>& counts) { return std::accumulate(counts.begin(), counts.end(), 0); }

std::string YesNo(bool value) { return Common::GetYesOrNo(value); }

int32_t Coin() { return Common::ReadProfile().coin; }

// Seconds from the level's start to now, rounded to whole seconds, never below 0.
int32_t PlaySeconds() {
  const double seconds = engine::Clock::Now().SecondsSince(AppEventManager::m_TempBox.dateTimeGameStart);
  const double tens = std::round(seconds / 10.0 * 10.0) / 10.0;
  return std::max(0, static_cast<int32_t>(tens * 10.0));
}

std::string AreaTutorial(int32_t played) { return played == 0 ? "N/A" : played == 1 ? "YES" : "NO"; }

// The level's result and the player's earlier record on it.
void AddResultAndRecord(AppEventDictionary& d, int32_t stars, int32_t score) {
  const AppEventTempBox& box = AppEventManager::m_TempBox;
  d.Set("GAME_RESULT_NUMBER_OF_STARS", stars);
  d.Set("GAME_RESULT_SCORE", score);
  d.Set("PREVIOUSLY_PLAYED_COUNT", box.prevGamePlayCount);
  d.Set("PREVIOUSLY_FAIL_COUNT", box.prevGameFailCount);
  d.Set("PREVIOUS_RECORD_NUMBER_OF_STARS", box.prevGameStar);
}

// The boosters' names in the order used, five keys, "NONE" past the list's end.
void AddUsedItems(AppEventDictionary& d) {
  const std::vector<BoosterType>& used = AppEventManager::m_TempBox.listUsedBoosterOrder;
  for (size_t i = 0; i < 5; ++i)
    d.Set("ITEM_TYPE_USED_" + std::to_string(i + 1),
          i < used.size() ? Common::GetBoosterName(used[i]) : std::string("NONE"));
}

// The reward's two texts of the advert events.
std::pair<std::string, std::string> AdRewardTexts(AdRewardType type, int n) {
  switch (type) {
    case AdRewardType::Life:
    case AdRewardType::MessageLife: return {"Life", "Life +" + std::to_string(n)};
    case AdRewardType::BonusLevelKey: return {"BounsKey", "BounsKey +" + std::to_string(n)};
    case AdRewardType::Coin: return {"Coin", "Coin +" + std::to_string(n)};
    case AdRewardType::ViralTime: return {"Time", "Time -10:00 "};
    case AdRewardType::OneCoin: return {"OneCoinRetry", "OneCoinRetry"};
    case AdRewardType::Help: return {"None", "None"};
    case AdRewardType::Star: return {"Star, Cookie", "Star +1, Cookie +10"};
    case AdRewardType::SpecificTime: return {"Time", "Time +5:00:00"};
    default: return {"Etc", ""};
  }
}

void AddShownToWhom(AppEventDictionary& d, AdRewardType type) {
  if (type == AdRewardType::Package || type == AdRewardType::OneCoin || type == AdRewardType::Help)
    d.Set("SHOWN_TO_WHOM", std::string("ETC"));
}

std::string EverWatchedAd() { return YesNo(engine::Prefs::GetInt("DID_PLAYER_EVER_WATCH_AD", 0) == 1); }

PopupType CurrentPopupType() {
  const PopupManager* popups = PopupManager::Existing();
  return popups != nullptr ? popups->CurrentPopupType : PopupType::PopupNone;
}

}  // namespace

AppEventManager::AppEventManager() : startTimeAfterLogin(Utils::ConvertToTimestamp(engine::Clock::UtcNow())) {}

void AppEventManager::Start() {
  startTimeAfterLogin = Utils::ConvertToTimestamp(engine::Clock::UtcNow());
  m_TempBox.LoadStoredCounters();
}

void AppEventManager::SendAppEvent(const std::string& appEventName, std::optional<float> valueToSum,
                                   AppEventDictionary* parameters) {
  if (IsMapTool) return;
  if (!platform::SocialSdk::IsInitialized()) {
    ++droppedBeforeInit;
    engine::Log::Debug("app event " + appEventName + " dropped: the social SDK is not up");
    return;
  }
  if (parameters != nullptr) parameters->Set("VERSION_MOBILE_CLIENT", GlobalSetting::ConfigData.AppContentVersion);
  platform::SocialSdk::LogAppEvent(appEventName, valueToSum, parameters);
}

std::string AppEventManager::GetLogTypeString(const std::string& enumString) {
  if (enumString == "NULL") return "N/A";
  std::string text = enumString;
  std::replace(text.begin(), text.end(), '_', ' ');
  const auto swap = [&text](const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
      text.replace(at, from.size(), to);
  };
  swap(" x ", ":");
  swap(" y ", "-");
  swap(" z ", "+");
  if (enumString == NameOf(FacebookLoginFromWhere::Auto_Popup__x__Cleared_Level_))
    text += std::to_string(AppEventCommonParameters::ReadProfile().currentLevelNo - 1);
  return text;
}

std::string AppEventManager::GetLevelPlayType(int gid) {
  return GetLogTypeString(gid <= 0 ? LevelPlayType::NULL_ : LevelPlayType::Normal);
}

void AppEventManager::ResetForTests() {
  m_TempBox = AppEventTempBox{};
  IsMapTool = false;
  droppedBeforeInit = 0;
}

void AppEventManager::SendAppEventDailyPlayerStatus() {
  AppEventDictionary d;
  Common::SetCommonParamList(d, {P::PLAYER_UID, P::PLAYER_LOGGED_IN_AS, P::PLATFORM});
  d.Set("PLAYER_COIN_BALANCE_BEFORE_EVENT", Coin());
  Common::SetCommonParamList(
      d, {P::PLAYER_TOTAL_SPENT_IN_DOLLAR, P::PLAYER_TOTAL_PURCHASE_COUNT, P::PLAYER_AVERAGE_PRICE_PER_PURCHASE,
          P::PLAYER_DAYS_SINCE_LAST_PURCHASE, P::PLAYER_DAYS_SINCE_INSTALL, P::PLAYER_LEVEL_HIGHEST_PLAYABLE,
          P::PLAYER_DATE_OF_INSTALL, P::PLAYER_STAGE_HIGHEST_PLAYABLE, P::DID_PLAYER_EVER_PAY,
          P::PLAYER_ITEM_REMAINS_MAGICHAMMER, P::PLAYER_ITEM_REMAINS_CANDYCRANE, P::PLAYER_ITEM_REMAINS_CANDYBOMB,
          P::PLAYER_NUMBER_OF_GAME_FRIENDS, P::PLAYER_DAYS_SINCE_LAST_SESSION_END, P::PLAYER_RESOURCE_REMAINS_WATER,
          P::PLAYER_RESOURCE_REMAINS_STARCANDY});
  SendAppEvent("DAILY_PLAYER_STATUS_M_2", static_cast<float>(Coin()), &d);
}

void AppEventManager::SendAppEventPlayerSessionStart(int durationHour, SessionStartedAs sessionStartedAs) {
  AppEventDictionary d;
  Common::SetCommonParamList(
      d, {P::PLATFORM, P::OS_VERSION, P::DEVICE_MODEL, P::SCREEN_RESOLUTION, P::PLAYER_UID, P::PLAYER_LOGGED_IN_AS,
          P::PLAYER_TOTAL_SPENT_IN_DOLLAR, P::PLAYER_TOTAL_PURCHASE_COUNT, P::PLAYER_DAYS_SINCE_INSTALL,
          P::PLAYER_DAYS_SINCE_LAST_PURCHASE, P::PLAYER_DAYS_SINCE_LAST_LOGIN, P::PLAYER_LEVEL_HIGHEST_PLAYABLE,
          P::PLAYER_STAGE_HIGHEST_PLAYABLE, P::IS_FIRST_SESSION, P::DID_PLAYER_EVER_PAY, P::TIME_STAMP_DAY,
          P::TIME_STAMP_TIME_IN_A_DAY});
  d.Set("IS_PUSH_ALLOWED", std::string("N/A"));
  d.Set("PLAYER_HOURS_SINCE_LAST_SESSION_END", int32_t{durationHour});
  d.Set("SESSION_STARTED_AS", GetLogTypeString(sessionStartedAs));
  const int32_t ads = Common::ReadProfile().adsCount;
  d.Set("PLAYER_TOTAL_ADS_COUNT", ads);
  d.Set("ADS_LOYALTY", Common::AdsLoyalty(Common::GetDurationAfterAccountCreated(), ads));
  SendAppEvent("PLAYER_SESSION_START_M", std::nullopt, &d);
}

void AppEventManager::SendAppEventPlayerADSource() {
  AppEventDictionary d;
  Common::SetCommonParamList(d, {P::IS_ORGANIC_PRESUMABLY, P::AD_NETWORK, P::AD_CAMPAIGN_NAME, P::PLATFORM,
                                 P::PLAYER_UID, P::PLAYER_LOGGED_IN_AS, P::PLAYER_DATE_OF_INSTALL,
                                 P::DID_PLAYER_EVER_PAY});
  SendAppEvent("SEGMENT_UA_SOURCE_M", std::nullopt, &d);
}

void AppEventManager::SendAppEventLevelStart(int gid, int prevPlayCount, int prevClearCount, int prevFailCount,
                                             int prevStar, int prevHighScore, bool partyTimeOn) {
  AppEventDictionary d;
  Common::SetLevelParamList(d, kLevelFour, gid);
  Common::SetParam(d, P::PLATFORM);
  d.Set("PREVIOUSLY_PLAYED_COUNT", int32_t{prevPlayCount});
  d.Set("PREVIOUSLY_CLEARED_COUNT", int32_t{prevClearCount});
  d.Set("PREVIOUSLY_FAIL_COUNT", int32_t{prevFailCount});
  d.Set("PREVIOUS_RECORD_NUMBER_OF_STARS", int32_t{prevStar});
  d.Set("PREVIOUS_RECORD_HIGH_SCORE", int32_t{prevHighScore});
  Common::SetCommonParamList(d, {P::PLAYER_LIFE_REMAINS, P::PLAYER_UID, P::PLAYER_DAYS_SINCE_INSTALL,
                                 P::BUFFS_APPLIED, P::TIME_STAMP_DAY, P::TIME_STAMP_TIME_IN_A_DAY});
  d.Set("PLAYER_COIN_BALANCE_BEFORE_EVENT", Coin());
  d.Set("IS_WINNING_STREAK_EVENT_ON", YesNo(partyTimeOn));
  SendAppEvent("LEVEL_STARTED_M", std::nullopt, &d);
}

void AppEventManager::SendAppEventLevelClear(int gid, int getStarCount, int getScore, int remainMoveCount) {
  AppEventDictionary d;
  Common::SetLevelParamList(d, {G::STAGE_NUMBER, G::LEVEL_NUMBER, G::LEVEL_GAME_MODE, G::IS_FIRST_CLEAR,
                                G::LEVEL_PLAY_TYPE}, gid);
  AddResultAndRecord(d, getStarCount, getScore);
  d.Set("PLAYTIME_IN_SECONDS", PlaySeconds());
  d.Set("NUMBER_OF_MOVES_LEFT", int32_t{remainMoveCount});
  d.Set("NUMBER_OF_ITEMS_USED", static_cast<int32_t>(m_TempBox.listUsedBoosterOrder.size()));
  AddUsedItems(d);
  Common::SetCommonParamList(d, kLevelResultTail);
  d.Set("AREA_TUTORIAL", AreaTutorial(m_TempBox.didAreaTutorialPlay));
  SendAppEvent("LEVEL_CLEARED_M", static_cast<float>(getStarCount), &d);
}

void AppEventManager::SendAppEventLevelClearScore(int gid, int getStarCount, int getScore, int remainMoveCount) {
  AppEventDictionary d;
  Common::SetLevelParamList(d, {G::STAGE_NUMBER, G::LEVEL_NUMBER, G::LEVEL_PLAY_TYPE, G::LEVEL_GAME_MODE,
                                G::IS_FIRST_CLEAR}, gid);
  AddResultAndRecord(d, getStarCount, getScore);
  const int32_t best = m_TempBox.prevGameBestScore;
  d.Set("IS_HIGH_SCORE", best == 0 ? std::string("N/A") : YesNo(best < getScore));
  d.Set("NUMBER_OF_MOVES_LEFT", int32_t{remainMoveCount});
  d.Set("NUMBER_OF_ITEMS_USED", static_cast<int32_t>(m_TempBox.listUsedBoosterOrder.size()));
  AddUsedItems(d);
  Common::SetCommonParamList(d, kLevelResultTail);
  SendAppEvent("LEVEL_CLEAR_SCORE_M", static_cast<float>(getScore), &d);
}

void AppEventManager::SendAppEventLevelFail(int gid, int getStarCount, int getScore, int remainMoveCount,
                                            const std::vector<int32_t>& countOfEachTargetRemainCount) {
  (void)getStarCount;
  const int32_t left = Sum(countOfEachTargetRemainCount);
  AppEventDictionary d;
  Common::SetLevelParamList(d, kLevelFour, gid);
  d.Set("LEVEL_OBJECTIVE_LEFT", left);
  d.Set("NUMBER_OF_ITEMS_USED", static_cast<int32_t>(m_TempBox.listUsedBoosterOrder.size()));
  d.Set("GAME_RESULT_SCORE", int32_t{getScore});
  d.Set("PLAYTIME_IN_SECONDS", PlaySeconds());
  d.Set("NUMBER_OF_MOVES_LEFT", int32_t{remainMoveCount});
  const int32_t quit = m_TempBox.didPlayerQuit;
  d.Set("DID_PLAYER_QUIT", std::string(quit == -1 ? "YES" : quit == 0 ? "NO" : "YES-retry"));
  d.Set("AREA_TUTORIAL", AreaTutorial(m_TempBox.didAreaTutorialPlay));
  Common::SetCommonParamList(d, kLevelResultTail);
  const int32_t total = m_TempBox.totalCollectCount;
  const float value = total >= 1 ? 1.0f - static_cast<float>(left) / static_cast<float>(total) : 100.0f;
  SendAppEvent("LEVEL_FAILED_M", value, &d);
}

void AppEventManager::SendAppEventMISCUnMatchedMove(int resultReason, int gid) {
  const int32_t count = m_TempBox.GameUnMatchedMoveBlockCount;
  if (count == 0) return;
  const auto reason = static_cast<GameFailResultReason>(resultReason);
  AppEventDictionary d;
  d.Set("HOW_MANY_TIMES", count);
  d.Set("FINISHED_LEVEL_AS", std::string(reason == GameFailResultReason::UserManualQuitButton ? "Dropped"
                                         : reason == GameFailResultReason::Clear             ? "Cleared"
                                                                                             : "Failed"));
  Common::SetParam(d, P::PLAYER_UID);
  Common::SetLevelParamList(d, {G::STAGE_NUMBER, G::LEVEL_NUMBER}, gid);
  Common::SetCommonParamList(d, {P::PLAYER_DAYS_SINCE_INSTALL, P::PLAYER_LEVEL_HIGHEST_PLAYABLE,
                                 P::PLAYER_STAGE_HIGHEST_PLAYABLE});
  d.Set("USED_HOW_MANY_MOVES", m_TempBox.UsedMoveCount);
  Common::SetCommonParamList(d, {P::PLAYER_DAYS_SINCE_LAST_LOGIN, P::PLAYER_TOTAL_SPENT_IN_DOLLAR,
                                 P::PLAYER_TOTAL_PURCHASE_COUNT});
  SendAppEvent("MISC_PERFORM_UNMATCHED_MOVE_M", static_cast<float>(count), &d);
}

void AppEventManager::SendAppEventShuffleOccurred(int gid, bool isClearStage, int shuffleCount) {
  AppEventDictionary d;
  Common::SetCommonParamList(d, kLevelEndCommon, kLevelEndLevel, gid);
  d.Set("HOW_MANY_TIMES", int32_t{shuffleCount});
  d.Set("DID_CLEAR", YesNo(isClearStage));
  d.Set("NUMBER_OF_ITEMS_USED", static_cast<int32_t>(m_TempBox.listUsedBoosterOrder.size()));
  SendAppEvent("MISC_SHUFFLE_OCCURRED_M", static_cast<float>(shuffleCount), &d);
}

void AppEventManager::SendAppEventCreateSpecialBlock(int gid, bool isClearStage) {
  AppEventDictionary d;
  Common::SetCommonParamList(d, kLevelEndCommon, kLevelEndLevel, gid);
  d.Set("DID_CLEAR", YesNo(isClearStage));
  d.Set("NUMBER_OF_ITEMS_USED", static_cast<int32_t>(m_TempBox.listUsedBoosterOrder.size()));
}

void AppEventManager::SendAppEventLevelResetWithoutUsingMove(int gid) {
  AppEventDictionary d;
  Common::SetCommonParamList(d, {P::PLATFORM, P::PLAYER_LIFE_REMAINS, P::DID_PLAYER_EVER_PAY,
                                 P::PLAYER_DAYS_SINCE_INSTALL, P::PLAYER_DAYS_SINCE_LAST_SESSION_END,
                                 P::PLAYER_LOGGED_IN_AS},
                             {G::LEVEL_NUMBER, G::STAGE_NUMBER, G::LEVEL_GAME_MODE}, gid);
  d.Set("PLAYER_COIN_BALANCE_BEFORE_EVENT", Coin());
  SendAppEvent("LEVEL_RESET_WITHOUT_USING_MOVE_M", std::nullopt, &d);
}

void AppEventManager::SendAppEventFirstTimeLevelFailed(int gid) {
  engine::Prefs::SetInt("FirstLevelFail", 1);
  m_TempBox.IsFirstLevelFail = true;
  AppEventDictionary d;
  Common::SetCommonParamList(d, {P::PLAYER_LOGGED_IN_AS, P::PLAYER_DAYS_SINCE_INSTALL,
                                 P::PLAYER_DAYS_SINCE_LAST_LOGIN, P::PLAYER_LEVEL_HIGHEST_PLAYABLE},
                             {G::LEVEL_NUMBER, G::STAGE_NUMBER}, gid);
  Common::SetCommonParamList(d, {P::DID_PLAYER_EVER_PAY, P::IS_FIRST_SESSION, P::SESSION_TIME_IN_SECONDS,
                                 P::SESSION_COUNT_PLAY});
  SendAppEvent("FIRST_TIME_LEVEL_FAILED_M", static_cast<float>(gid), &d);
}

void AppEventManager::SendAppEventShowIntetstitialAD(AdAccessedBy adAccessedBy) {
  AppEventDictionary d;
  Common::SetCommonParamList(d, kAdvertList);
  d.Set("ACCESSED_BY", GetLogTypeString(adAccessedBy));
  SendAppEvent("INTERSTITIAL_AD_WATCHING_M", std::nullopt, &d);
}

void AppEventManager::SendAppEventAdCompleteSimple(AdAccessedBy adAccessedBy) {
  AppEventDictionary d;
  for (P type : kAdvertList) {
    Common::SetParam(d, type);
    if (type == P::WHERE) Common::SetParam(d, P::PLAYER_COIN_BALANCE_BEFORE_EVENT);
  }
  d.Set("ACCESSED_BY", GetLogTypeString(adAccessedBy));
  SendAppEvent("REWARD_AD_WATCHING_COMPLETED_SIMPLE", std::nullopt, &d);
}

void AppEventManager::SendAppEventAdCompleted(int beforeLife, int beforeCoin, AdRewardType adRewardType,
                                              int rewardCount, AdAccessedBy adAccessedBy) {
  (void)beforeLife;
  AppEventDictionary d;
  Common::SetCommonParamList(d, kAdvertList);
  d.Set("PLAYER_COIN_BALANCE_BEFORE_EVENT", int32_t{beforeCoin});
  AddShownToWhom(d, adRewardType);
  d.Set("ACCESSED_BY", GetLogTypeString(adAccessedBy));
  d.Set("DID_PLAYER_EVER_WATCH_AD", EverWatchedAd());
  const auto [type, specific] = AdRewardTexts(adRewardType, rewardCount);
  d.Set("AD_REWARD_TYPE", type);
  d.Set("AD_REWARD_TYPE_SPECIFIC", specific);
  SendAppEvent("REWARD_AD_WATCHING_COMPLETED_M_7", std::nullopt, &d);
}

void AppEventManager::SendAppEventAdWatchingFunnel(AdCompletedStepReached step, int popupOpenDurationTimeSec,
                                                   int beforeLife, int beforeCoin, AdRewardType adRewardType,
                                                   int rewardCount, AdAccessedBy adAccessedBy) {
  (void)beforeLife;
  AppEventDictionary d;
  Common::SetCommonParamList(d, kAdvertList);
  AddShownToWhom(d, adRewardType);
  d.Set("PLAYER_COIN_BALANCE_BEFORE_EVENT", int32_t{beforeCoin});
  d.Set("TIME_ELAPSED_SINCE_POPUP_OPENED", int32_t{popupOpenDurationTimeSec});
  d.Set("DID_PLAYER_EVER_WATCH_AD", EverWatchedAd());
  d.Set("ACCESSED_BY", GetLogTypeString(adAccessedBy));
  const auto [kind, specific] = AdRewardTexts(adRewardType, rewardCount);
  d.Set("AD_REWARD_TYPE", kind);
  d.Set("AD_REWARD_TYPE_SPECIFIC", specific);
  d.Set("AD_COMPLETED_STEP_REACHED", std::to_string(static_cast<int>(step)) + ". " + GetLogTypeString(step));
  SendAppEvent("REWARD_AD_CONVERSION_RATE_M_7", step == AdCompletedStepReached::Completed ? 1.0f : 0.0f, &d);
}

void AppEventManager::SendAppEventPopupLevelCleared() {
  const StageClearPopupClosedAction action = m_TempBox.stageClearedPopupClosedAction;
  if (action == StageClearPopupClosedAction::None) return;
  AppEventDictionary d;
  d.Set("PLAYER_ACTION", std::string(action == StageClearPopupClosedAction::Next     ? "Next"
                                     : action == StageClearPopupClosedAction::Invite ? "Invite"
                                     : action == StageClearPopupClosedAction::Close  ? "X"
                                                                                     : ""));
  d.Set("PREVIOUSLY_PLAYED_COUNT", m_TempBox.prevGamePlayCount);
  SendAppEvent("POPUP_LEVEL_CLEARED", 0.0f, &d);
}

void AppEventManager::SendAppEventRandomBoxResult(int howManyBoxesOpened, int gid, bool openByCoin, int ownedCoin,
                                                  int iid, int rewardValue, bool allOpen) {
  (void)gid;
  (void)openByCoin;
  (void)ownedCoin;
  const auto item = static_cast<ServerItemIndex>(iid);
  AppEventDictionary d;
  Common::SetCommonParamList(d, {P::PLAYER_UID, P::DID_PLAYER_EVER_PAY, P::PLATFORM, P::SESSION_TIME_IN_MINUTES,
                                 P::PLAYER_LOGGED_IN_AS, P::TIME_STAMP_DAY, P::TIME_STAMP_TIME_IN_A_DAY});
  d.Set("HOW_MANY_BOXES_OPENED", int32_t{howManyBoxesOpened});
  d.Set("USED_ALL_OPEN", YesNo(allOpen));
  d.Set("REWARD_TYPE", Common::GetServerItemRewardType(item, true));
  d.Set("REWARD_TYPE_SPECIFIC", Common::GetServerItemRewardTypeSpecific(item, rewardValue, 0));
  SendAppEvent("RANDOMBOX_CONVERSION_M", howManyBoxesOpened == 2 ? 1.0f : 0.0f, &d);
}

void AppEventManager::SendAppEventPreBoosterUsed(int gid, int boosterTypeIndex) {
  static constexpr const char* kSlots[] = {"+3 MOVE", "2*2 block +2", "3*3 block +2"};
  AppEventDictionary d;
  Common::SetCommonParamList(d, {P::PLAYER_LIFE_REMAINS, P::PLAYER_DAYS_SINCE_INSTALL, P::DID_PLAYER_EVER_PAY,
                                 P::PLAYER_TOTAL_SPENT_IN_DOLLAR, P::BUFFS_APPLIED});
  d.Set("BOOSTER_TYPE", std::string(boosterTypeIndex >= 0 && boosterTypeIndex < 3 ? kSlots[boosterTypeIndex] : ""));
  Common::SetParamIncGID(d, G::LEVEL_NUMBER, gid);
  SendAppEvent("PREBOOSTER_USED", std::nullopt, &d);
}

void AppEventManager::SendAppEventPreBoosterPurchased(int gid, const std::string& boosterName) {
  AppEventDictionary d;
  Common::SetCommonParamList(d, {P::PLAYER_LIFE_REMAINS, P::PLAYER_DAYS_SINCE_INSTALL, P::DID_PLAYER_EVER_PAY,
                                 P::PLAYER_TOTAL_SPENT_IN_DOLLAR});
  d.Set("BOOSTER_TYPE", boosterName);
  Common::SetParamIncGID(d, G::LEVEL_NUMBER, gid);
  SendAppEvent("PREBOOSTER_PURCHASED", std::nullopt, &d);
}

void AppEventManager::SendAppEventTimeSpent(int sceneTypeWhere, int gid) {
  const engine::DateTime now = engine::Clock::Now();
  const auto seconds = static_cast<int32_t>(now.SecondsSince(m_TempBox.dateTimeSpendStart));
  m_TempBox.dateTimeSpendStart = now;
  if (seconds < 0 || seconds > 599) return;
  AppEventDictionary d;
  d.Set("TIME_SPENT_IN_SECOND", seconds);
  d.Set("WHERE", Common::GetWhereSceneType(static_cast<SceneType>(sceneTypeWhere)));
  Common::SetParam(d, P::ORIENTATION);
  Common::SetLevelParamList(d, {G::STAGE_NUMBER, G::LEVEL_NUMBER, G::LEVEL_PLAY_TYPE}, gid);
  Common::SetCommonParamList(d, {P::PLAYER_UID, P::DID_PLAYER_EVER_PAY, P::PLAYER_DAYS_SINCE_INSTALL,
                                 P::PLAYER_DAYS_SINCE_LAST_PURCHASE, P::PLAYER_DAYS_SINCE_LAST_LOGIN, P::PLATFORM});
  SendAppEvent("TIME_SPENT_M_2", static_cast<float>(seconds), &d);
}

void AppEventManager::SendAppEventMovePackPurchased(BoosterType type, int gid, int movePackPriceCoin,
                                                    int continueCount, int userCoinBefore, int userCoinAfter,
                                                    const std::vector<int32_t>& countOfEachTargetRemainCount) {
  const std::string moves = type == BoosterType::Move1 ? "1 Moves for " : "5 Moves for ";
  const bool gameOverPopup = CurrentPopupType() == PopupType::PopupGameOver;
  AppEventDictionary d;
  d.Set("SPECIFIC_TYPE", moves + std::to_string(movePackPriceCoin) + " Coins");
  d.Set("PRICE_IN_COINS", int32_t{movePackPriceCoin});
  d.Set("PURCHASE_COUNT_INCLUDING_THIS", int32_t{continueCount + 1});
  Common::SetCommonParamList(d, {P::TIME_STAMP_DAY, P::TIME_STAMP_TIME_IN_A_DAY});
  d.Set("PLAYER_COIN_BALANCE_BEFORE_EVENT", int32_t{userCoinBefore});
  d.Set("PLAYER_COIN_BALANCE_AFTER_EVENT", int32_t{userCoinAfter});
  Common::SetCommonParamList(d, {P::PLAYER_LIFE_REMAINS, P::PLAYER_DAYS_SINCE_INSTALL,
                                 P::PLAYER_TOTAL_SPENT_IN_DOLLAR, P::PLAYER_TOTAL_PURCHASE_COUNT,
                                 P::PLAYER_LEVEL_HIGHEST_PLAYABLE, P::PLAYER_STAGE_HIGHEST_PLAYABLE});
  Common::SetLevelParamList(d, kLevelFour, gid);
  d.Set("LEVEL_OBJECTIVE_LEFT", Sum(countOfEachTargetRemainCount));
  const std::vector<BoosterType>& used = m_TempBox.listUsedBoosterOrder;
  d.Set("COUNT_ALREADY_SPENT_INGAME_ITEM", static_cast<int32_t>(std::count_if(used.begin(), used.end(), [](BoosterType b) {
          return b != BoosterType::Move5 && b != BoosterType::Move1;
        })));
  Common::SetParam(d, P::BUFFS_APPLIED);
  d.Set("THROUGH_WHERE", std::string(!m_TempBox.isPurchaseInGameOver ? "Ingame Icon"
                                     : gameOverPopup                 ? "Game Over Screen - Only 1 left"
                                                                     : "Game Over Screen - Normal"));
  Common::SetParam(d, P::PLAYER_UID);
  d.Set("MOVE_PACK_PURCHASED_POPUP_TYPE", std::string(gameOverPopup ? "Just One" : "More than one"));
  SendAppEvent("MOVE_PACK_PURCHASED_M", static_cast<float>(movePackPriceCoin), &d);
}

void AppEventManager::SendAppEventCoinConsumed(int usedCoin, int gid, int userCoinBefore, int userCoinAfter,
                                               CoinCategory byWhere, const std::string& specific_type, int iid) {
  m_TempBox.TotalSpentCoin += usedCoin;
  AppEventDictionary d;
  Common::SetCommonParamList(d, {P::PLAYER_UID, P::TIME_STAMP_DAY, P::TIME_STAMP_TIME_IN_A_DAY,
                                 P::PLAYER_TOTAL_SPENT_IN_DOLLAR, P::PLAYER_TOTAL_PURCHASE_COUNT},
                             {G::STAGE_NUMBER, G::LEVEL_NUMBER}, gid);
  d.Set("PLAYER_COIN_BALANCE_BEFORE_EVENT", int32_t{userCoinBefore});
  d.Set("PLAYER_COIN_BALANCE_AFTER_EVENT", int32_t{userCoinAfter});
  Common::SetParam(d, P::PLAYER_LIFE_REMAINS);
  Common::SetParamIncGID(d, G::IS_THIS_LEVEL_EVER_CLEARED, gid);
  d.Set("CATEGORY", Common::GetCoinCategroyString(byWhere));
  d.Set("SPECIFIC_TYPE", specific_type + " (" + std::to_string(iid) + ")");
  d.Set("HOW_MANY_COINS", int32_t{usedCoin});
  Common::SetCommonParamList(d, {P::WHERE, P::SESSION_TIME_IN_SECONDS, P::SESSION_COUNT_PLAY,
                                 P::SESSION_COUNT_CLEAR, P::SESSION_COUNT_FAIL});
  d.Set("LEVEL_PLAY_TYPE", GetLevelPlayTypeWithoutMapDataMain(gid));
  SendAppEvent("COIN_CONSUMED_M", static_cast<float>(usedCoin), &d);
}

void AppEventManager::SendAppEventCoinEarned(int gid, int userCoinBefore, int getCoin, int userCoinAfter,
                                             ItemEarnedBy rewardEarnedBy) {
  AppEventDictionary d;
  Common::SetParam(d, P::PLAYER_UID);
  d.Set("PLAYER_COIN_BALANCE_BEFORE_EVENT", int32_t{userCoinBefore});
  d.Set("PLAYER_COIN_BALANCE_AFTER_EVENT", int32_t{userCoinAfter});
  Common::SetCommonParamList(d, {P::PLAYER_LIFE_REMAINS, P::PLAYER_TOTAL_SPENT_IN_DOLLAR,
                                 P::PLAYER_TOTAL_PURCHASE_COUNT, P::PLAYER_DAYS_SINCE_INSTALL,
                                 P::PLAYER_DAYS_SINCE_LAST_LOGIN});
  Common::SetParamIncGID(d, G::IS_THIS_LEVEL_EVER_CLEARED, gid);
  Common::SetCommonParamList(d, {P::PLAYER_LEVEL_HIGHEST_PLAYABLE, P::PLAYER_STAGE_HIGHEST_PLAYABLE});
  d.Set("HOW_MANY_COINS", int32_t{getCoin});
  d.Set("EARNED_BY", GetLogTypeString(rewardEarnedBy));
  SendAppEvent("COIN_EARNED_M", static_cast<float>(getCoin), &d);
}

namespace {

// The level-bound and common keys the two purchase reports share after the price.
void SetPurchaseTail(AppEventDictionary& d, int listIndexByPosition) {
  Common::SetCommonParamList(d, {P::NEEDED_COINS_FOR_WHAT, P::WHERE});
  d.Set("POSITION_IN_THE_LIST", int32_t{listIndexByPosition});
  d.Set("PRODUCT_TYPE", AppEventManager::GetLogTypeString(AppEventManager::m_TempBox.coinProductType));
  d.Set("IS_FIRST_TIME_PURCHASE", std::string(Common::ReadProfile().payCount == 0 ? "YES" : "NO"));
}

}  // namespace

void AppEventManager::SendAppEventCoinPurchased(int gid, int userCoinBefore, int getCoin, int listIndexByPosition,
                                                float priceDollar) {
  AppEventDictionary d;
  Common::SetCommonParamList(d, {P::TIME_STAMP_DAY, P::TIME_STAMP_TIME_IN_A_DAY});
  d.Set("PLAYER_COIN_BALANCE_BEFORE_EVENT", int32_t{userCoinBefore});
  Common::SetCommonParamList(d, {P::PLAYER_LIFE_REMAINS, P::PLAYER_TOTAL_SPENT_IN_DOLLAR,
                                 P::PLAYER_TOTAL_PURCHASE_COUNT, P::PLAYER_DAYS_SINCE_LAST_LOGIN,
                                 P::PLAYER_DAYS_SINCE_LAST_PURCHASE, P::PLAYER_LEVEL_HIGHEST_PLAYABLE,
                                 P::PLAYER_STAGE_HIGHEST_PLAYABLE});
  Common::SetLevelParamList(d, {G::LEVEL_NUMBER, G::STAGE_NUMBER}, gid);
  d.Set("HOW_MANY_COINS", int32_t{getCoin});
  d.Set("PRICE_IN_DOLLAR", priceDollar);
  SetPurchaseTail(d, listIndexByPosition);
  Common::SetCommonParamList(d, {P::SESSION_TIME_IN_SECONDS, P::SESSION_COUNT_CLEAR, P::SESSION_COUNT_FAIL,
                                 P::PLAYER_UID});
  SendAppEvent("COIN_PURCHASED_M", static_cast<float>(getCoin), &d);
}

void AppEventManager::SendAppEventPurchased(int, int userCoinBefore, int getCoin, int listIndexByPosition,
                                            float priceDollar) {
  AppEventDictionary d;
  d.Set("PLAYER_COIN_BALANCE_BEFORE_EVENT", int32_t{userCoinBefore});
  Common::SetCommonParamList(d, {P::PLAYER_TOTAL_SPENT_IN_DOLLAR, P::PLAYER_TOTAL_PURCHASE_COUNT,
                                 P::PLAYER_DAYS_SINCE_LAST_SESSION_END, P::PLAYER_DAYS_SINCE_LAST_PURCHASE,
                                 P::PLAYER_LEVEL_HIGHEST_PLAYABLE, P::PLAYER_STAGE_HIGHEST_PLAYABLE});
  d.Set("HOW_MANY_COINS", int32_t{getCoin});
  d.Set("PRICE_IN_DOLLAR", priceDollar);
  SetPurchaseTail(d, listIndexByPosition);
  Common::SetCommonParamList(d, {P::PLAYER_UID, P::PLATFORM});
  SendAppEvent("PURCHASES_M", priceDollar, &d);
}

void AppEventManager::SendAppEventFirstTimePurchase(int gid, int userCoinBefore, int getCoin,
                                                    int listIndexByPosition, float priceDollar, int iid) {
  AppEventDictionary d;
  Common::SetCommonParamList(d, {P::TIME_STAMP_DAY, P::TIME_STAMP_TIME_IN_A_DAY});
  d.Set("PLAYER_COIN_BALANCE_BEFORE_EVENT", int32_t{userCoinBefore});
  Common::SetCommonParamList(d, {P::PLAYER_LIFE_REMAINS, P::PLAYER_DAYS_SINCE_INSTALL,
                                 P::PLAYER_DAYS_SINCE_LAST_LOGIN, P::PLAYER_DATE_OF_INSTALL,
                                 P::PLAYER_LEVEL_HIGHEST_PLAYABLE, P::PLAYER_STAGE_HIGHEST_PLAYABLE});
  Common::SetLevelParamList(d, {G::LEVEL_NUMBER, G::STAGE_NUMBER}, gid);
  d.Set("HOW_MANY_COINS", int32_t{getCoin});
  d.Set("PRICE_IN_DOLLAR", priceDollar);
  Common::SetCommonParamList(d, {P::NEEDED_COINS_FOR_WHAT, P::WHERE});
  d.Set("POSITION_IN_THE_LIST", int32_t{listIndexByPosition});
  d.Set("PRODUCT_TYPE", GetLogTypeString(m_TempBox.coinProductType));
  d.Set("PRODUCT_ID_INTERNAL", std::to_string(iid));
  Common::SetCommonParamList(d, {P::SESSION_TIME_IN_SECONDS, P::SESSION_COUNT_PLAY, P::SESSION_COUNT_CLEAR,
                                 P::SESSION_COUNT_FAIL, P::PLAYER_UID});
  std::optional<float> days;
  if (const platform::AppEventValue* v = d.Find(AppEventCommonParam::Key(P::PLAYER_DAYS_SINCE_INSTALL))) {
    if (const int32_t* i = std::get_if<int32_t>(v)) days = static_cast<float>(*i);
    if (const float* f = std::get_if<float>(v)) days = *f;
  }
  SendAppEvent("FIRST_TIME_PURCHASE_M", days, &d);
}

namespace {

constexpr P kFunnelList[] = {P::WHERE,
                                              P::NEEDED_COINS_FOR_WHAT,
                                              P::PLAYER_UID,
                                              P::PLATFORM,
                                              P::PLAYER_LIFE_REMAINS,
                                              P::PLAYER_DAYS_SINCE_INSTALL,
                                              P::PLAYER_DAYS_SINCE_LAST_PURCHASE,
                                              P::PLAYER_LEVEL_HIGHEST_PLAYABLE,
                                              P::PLAYER_STAGE_HIGHEST_PLAYABLE,
                                              P::SESSION_TIME_IN_SECONDS};

// The button, cancel and confirm rows: the step's clock starts again, then
// the funnel list and the row's figures.
void SendFunnelStep(AppEventManager& events, const char* name, PurchaseTypeOfPopup popupType, int coinBefore,
                    int listIndexByPosition, float priceDollar, int seconds) {
  AppEventManager::m_TempBox.PurchaseFunnelStepElapsedTime = engine::Clock::Now();
  AppEventDictionary d;
  Common::SetCommonParamList(d, kFunnelList);
  d.Set("TYPE_OF_POPUP", AppEventManager::GetLogTypeString(popupType));
  d.Set("PLAYER_COIN_BALANCE_BEFORE_EVENT", int32_t{coinBefore});
  d.Set("POSITION_IN_THE_LIST", int32_t{listIndexByPosition});
  d.Set("PRICE_IN_DOLLAR", priceDollar);
  d.Set("TIME_ELAPSED_SINCE_LAST_STEP_IN_SEC", int32_t{seconds});
  events.SendAppEvent(name, std::nullopt, &d);
}

}  // namespace

void AppEventManager::SendAppEventPurchaseFunnelPopupShown(PurchaseTypeOfPopup popupType) {
  m_TempBox.PurchaseFunnelStepElapsedTime = engine::Clock::Now();
  AppEventDictionary d;
  Common::SetCommonParamList(d, {P::WHERE, P::NEEDED_COINS_FOR_WHAT, P::PLAYER_UID, P::PLATFORM, P::TIME_STAMP_DAY,
                                 P::TIME_STAMP_TIME_IN_A_DAY, P::PLAYER_LIFE_REMAINS, P::PLAYER_DAYS_SINCE_INSTALL,
                                 P::PLAYER_DAYS_SINCE_LAST_PURCHASE, P::PLAYER_LEVEL_HIGHEST_PLAYABLE,
                                 P::PLAYER_STAGE_HIGHEST_PLAYABLE});
  d.Set("TYPE_OF_POPUP", GetLogTypeString(popupType));
  d.Set("PLAYER_COIN_BALANCE_BEFORE_EVENT", Coin());
  SendAppEvent("PURCHASE_FUNNEL_POPUP_SHOWN_M_1", std::nullopt, &d);
}

void AppEventManager::SendAppEventPurchaseFunnelButtonClicked(PurchaseTypeOfPopup popupType, int listIndexByPosition,
                                                              float priceDollar, int popupOpenDurationTimeSec) {
  SendFunnelStep(*this, "PURCHASE_FUNNEL_BUTTON_CLICKED_M_1", popupType, Coin(), listIndexByPosition, priceDollar,
                 popupOpenDurationTimeSec);
}

void AppEventManager::SendAppEventPurchaseFunnelCanceled(PurchaseTypeOfPopup popupType, int listIndexByPosition,
                                                         float priceDollar, int popupOpenDurationTimeSec) {
  SendFunnelStep(*this, "PURCHASE_FUNNEL_CANCELED_M_1", popupType, Coin(), listIndexByPosition, priceDollar,
                 popupOpenDurationTimeSec);
}

void AppEventManager::SendAppEventPurchaseFunnelConfirmed(PurchaseTypeOfPopup popupType, int userCoinBefore,
                                                          int listIndexByPosition, float priceDollar,
                                                          int popupOpenDurationTimeSec) {
  SendFunnelStep(*this, "PURCHASE_FUNNEL_CONFIRMED_M_1", popupType, userCoinBefore, listIndexByPosition, priceDollar,
                 popupOpenDurationTimeSec);
}

void AppEventManager::SendAppEventPurchaseFunnelConversionRate(PurchaseTypeOfPopup popupType,
                                                               PurchaseReachedStep step, int userCoinBefore,
                                                               int listIndexByPosition, float priceDollar,
                                                               int popupOpenDurationTimeSec) {
  AppEventDictionary d;
  Common::SetCommonParamList(d, {P::PLAYER_UID, P::PLATFORM, P::PLAYER_LIFE_REMAINS, P::PLAYER_DAYS_SINCE_INSTALL,
                                 P::PLAYER_DAYS_SINCE_LAST_PURCHASE, P::PLAYER_LEVEL_HIGHEST_PLAYABLE,
                                 P::PLAYER_STAGE_HIGHEST_PLAYABLE, P::SESSION_TIME_IN_SECONDS});
  d.Set("PURCHASE_STEP_REACHED", std::to_string(static_cast<int>(step) + 1) + ". " + GetLogTypeString(step));
  d.Set("TYPE_OF_POPUP", GetLogTypeString(popupType));
  Common::SetCommonParamList(d, {P::WHERE, P::NEEDED_COINS_FOR_WHAT});
  d.Set("PLAYER_COIN_BALANCE_BEFORE_EVENT", int32_t{userCoinBefore});
  d.Set("POSITION_IN_THE_LIST", int32_t{listIndexByPosition});
  d.Set("PRICE_IN_DOLLAR", priceDollar);
  d.Set("TIME_ELAPSED_SINCE_POPUP_OPENED", int32_t{popupOpenDurationTimeSec});
  SendAppEvent("PURCHASE_FUNNEL_CONVERSION_RATE_M_1", step == PurchaseReachedStep::Purchased ? 1.0f : 0.0f, &d);
}

void AppEventManager::SendAppEventInGameItemUsed(int gid, int price, int prevNumOfItem, BoosterType itemType,
                                                 int givenMoveCount, int remainMoveCount,
                                                 const std::vector<int32_t>& countOfEachTargetRemainCount) {
  m_TempBox.TotalSpendInGameItemsCount += 1;
  AppEventDictionary d;
  d.Set("ITEM_TYPE", Common::GetBoosterName(itemType));
  d.Set("ITEM_PRICE_IN_COIN", int32_t{price});
  Common::SetLevelParamList(d, {G::LEVEL_NUMBER, G::STAGE_NUMBER}, gid);
  Common::SetParam(d, P::DYNAMIC_BALANCING);
  Common::SetLevelParamList(d, {G::LEVEL_PLAY_TYPE, G::LEVEL_GAME_MODE}, gid);
  d.Set("NUMBER_OF_THIS_ITEM_IN_STOCK", int32_t{prevNumOfItem});
  d.Set("NUMBER_OF_ITEMS_ALREADY_USED", m_TempBox.NumOfItemsAlreadyUsedInLevel);
  m_TempBox.NumOfItemsAlreadyUsedInLevel += 1;
  d.Set("ITEM_TYPE_USED_RIGHT_BEFORE", NameOf(m_TempBox.itemTypeUsedRightBefore));
  d.Set("LEVEL_OBJECTIVE_LEFT", Sum(countOfEachTargetRemainCount));
  d.Set("NUMBER_OF_MOVES_GIVEN", int32_t{givenMoveCount});
  d.Set("NUMBER_OF_MOVES_LEFT", int32_t{remainMoveCount});
  Common::SetCommonParamList(d, kLevelResultTail);
  SendAppEvent("ITEM_INGAME_USED_M", static_cast<float>(price), &d);
  m_TempBox.itemTypeUsedRightBefore = itemType;
}

void AppEventManager::SendAppEventFreeInGameItemUsed(int gid, int prevNumOfItem, BoosterType itemType,
                                                     int givenMoveCount, int remainMoveCount,
                                                     const std::vector<int32_t>& countOfEachTargetRemainCount) {
  AppEventDictionary d;
  d.Set("ITEM_TYPE", Common::GetBoosterName(itemType));
  Common::SetLevelParamList(d, {G::LEVEL_NUMBER, G::STAGE_NUMBER, G::LEVEL_PLAY_TYPE, G::LEVEL_GAME_MODE}, gid);
  d.Set("NUMBER_OF_THIS_ITEM_IN_STOCK", int32_t{prevNumOfItem});
  d.Set("LEVEL_OBJECTIVE_LEFT", Sum(countOfEachTargetRemainCount));
  d.Set("NUMBER_OF_MOVES_GIVEN", int32_t{givenMoveCount});
  d.Set("NUMBER_OF_MOVES_LEFT", int32_t{remainMoveCount});
  Common::SetParam(d, P::PLAYER_LIFE_REMAINS);
  SendAppEvent("FREE_INGAME_ITEM_USED_M", std::nullopt, &d);
}

void AppEventManager::SendAppEventInGameItemEarned(BoosterType itemType, ItemEarnedBy earnedBy, int NumOfEarnedItem,
                                                   int price, int prevNumOfItem) {
  (void)price;
  AppEventDictionary d;
  d.Set("ITEM_TYPE", Common::GetBoosterName(itemType));
  d.Set("HOW_MANY_ITEMS", int32_t{NumOfEarnedItem});
  d.Set("EARNED_BY", GetLogTypeString(earnedBy));
  d.Set("NUMBER_OF_THIS_ITEM_IN_STOCK", int32_t{prevNumOfItem});
  Common::SetCommonParamList(d, {P::PLAYER_DAYS_SINCE_INSTALL, P::PLAYER_LEVEL_HIGHEST_PLAYABLE,
                                 P::PLAYER_STAGE_HIGHEST_PLAYABLE, P::TIME_STAMP_DAY, P::TIME_STAMP_TIME_IN_A_DAY});
  SendAppEvent("INGAME_ITEM_EARNED_M", static_cast<float>(NumOfEarnedItem), &d);
}

void AppEventManager::SendAppEventVantrelCrossPromotionConversionRate(bool isClose, const std::string& accessBy) {
  AppEventDictionary d;
  Common::SetCommonParamList(d, {P::PLAYER_UID, P::DID_PLAYER_EVER_PAY, P::SESSION_COUNT_PLAY,
                                 P::PLAYER_DAYS_SINCE_INSTALL, P::PLAYER_LEVEL_HIGHEST_PLAYABLE,
                                 P::PLAYER_STAGE_HIGHEST_PLAYABLE, P::PLAYER_HOURS_SINCE_LAST_SESSION_END,
                                 P::PLAYER_DAYS_SINCE_LAST_SESSION_END, P::PLATFORM, P::PLAYER_LOGGED_IN_AS});
  d.Set("PLAYER_COIN_BALANCE_BEFORE_EVENT", Coin());
  d.Set("GAME_NAME", CM_main::TargetProjectCode);
  d.Set("ACCESSED_BY", accessBy);
  d.Set("CROSSPROMOTION_STEP_REACHED", std::string(isClose ? "1. Popup Opened" : "2.Clicked Download Button"));
  SendAppEvent("CROSS_PROMOTION_CONVERSION_RATE_M", isClose ? 0.0f : 1.0f, &d);
}

AppEventDictionary AppEventManager::GameCompleteParameters(const CurrentLevelCache::LevelFigures& f) {
  AppEventDictionary d;
  Common::SetCommonParamList(d, {P::PLAYER_UID, P::PLATFORM, P::VERSION_MOBILE_CLIENT, P::DEVICE_ID});
  d.Set("PAID_BEFORE_LEVEL", YesNo(f.paidBefore));
  d.Set("PAID_DURING_LEVEL", YesNo(f.paidDuring));
  d.Set("LEVEL_NUMBER", f.gid);
  d.Set("INITIAL_COIN", f.initialCoin);
  d.Set("INITIAL_MOVE_COUNT", f.initialMoveCount);
  d.Set("LEVEL_CLEARED", YesNo(f.isLevelCleared));
  d.Set("SHOP_ENTERED", YesNo(f.hadEnteredShop));
  d.Set("PURCHASE_MOVE_COIN", f.purchaseMoveCoin);
  d.Set("PURCHASE_MOVE_AD", f.purchaseMoveAD);
  d.Set("IAP_COUNT", f.iapCount);
  d.Set("IAP_AMOUNT", f.iapAmount);
  d.Set("COIN_PRODUCT_COUNT", f.coinProductPurchaseCount);
  d.Set("USED_BOOSTER_COUNT", f.usedBoosterCount);
  d.Set("LEFT_MOVE_COUNT", f.leftMoveCount);
  d.Set("LEFT_GOAL_LIST", f.leftLevelGoalCount);
  d.Set("STAR_COUNT", f.starCount);
  return d;
}

void AppEventManager::SendAppEventGameComplete(const CurrentLevelCache::LevelFigures& figures) {
  // The record is built and goes no further: no event carries it.
  (void)GameCompleteParameters(figures);
}

void AppEventManager::SendAppEventAgeGateStart() {
  AppEventDictionary d;
  Common::SetCommonParamList(d, kAgeList);
  SendAppEvent("PLAYER_AGE_GATE_START", std::nullopt, &d);
}

void AppEventManager::SendAppEventAgeGateResponse(int age) {
  AppEventDictionary d;
  Common::SetCommonParamList(d, kAgeList);
  d.Set("PLAYER_AGE", int32_t{std::clamp(age, 0, 100)});
  SendAppEvent("PLAYER_AGE", std::nullopt, &d);
}
