#include "services/AppEventManager.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>

#include "data/PlayerDataManager.h"
#include "engine/Prefs.h"

namespace {
std::string S(int v) { return std::to_string(v); }
std::string B(bool v) { return v ? "true" : "false"; }
}  // namespace

void AppEventManager::Send(std::string name, std::map<std::string, std::string> params,
                           std::optional<float> valueToSum) {
  sent.push_back({std::move(name), std::move(params), valueToSum});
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
  return text;
}

void AppEventManager::ResetForTests() {
  m_TempBox = AppEventTempBox{};
  sent.clear();
}

void AppEventManager::SendAppEventLevelStart(int gid, int prevPlayCount, int prevClearCount, int prevFailCount,
                                             int prevStar, int prevHighScore, bool partyTimeOn) {
  Send("LEVEL_STARTED_M", {{"LEVEL", S(gid)},
                           {"PREV_PLAY_COUNT", S(prevPlayCount)},
                           {"PREV_CLEAR_COUNT", S(prevClearCount)},
                           {"PREV_FAIL_COUNT", S(prevFailCount)},
                           {"PREV_STAR", S(prevStar)},
                           {"PREV_HIGH_SCORE", S(prevHighScore)},
                           {"PARTY_TIME", B(partyTimeOn)}});
}

void AppEventManager::SendAppEventLevelFail(int gid, int getStarCount, int getScore, int remainMoveCount,
                                            const std::vector<int32_t>& countOfEachTargetRemainCount) {
  int remain = 0;
  for (int32_t c : countOfEachTargetRemainCount) remain += c;
  Send("LEVEL_FAILED_M", {{"LEVEL", S(gid)},
                          {"STAR", S(getStarCount)},
                          {"SCORE", S(getScore)},
                          {"REMAIN_MOVE", S(remainMoveCount)},
                          {"REMAIN_TARGET", S(remain)},
                          {"TOTAL_TARGET", S(m_TempBox.totalCollectCount)},
                          {"DID_PLAYER_QUIT", S(m_TempBox.didPlayerQuit)}});
}

void AppEventManager::SendAppEventLevelClear(int gid, int getStarCount, int getScore, int remainMoveCount) {
  Send("LEVEL_CLEARED_M",
       {{"LEVEL", S(gid)}, {"STAR", S(getStarCount)}, {"SCORE", S(getScore)}, {"REMAIN_MOVE", S(remainMoveCount)}});
}

void AppEventManager::SendAppEventLevelClearScore(int gid, int getStarCount, int getScore, int remainMoveCount) {
  Send("LEVEL_CLEAR_SCORE_M",
       {{"LEVEL", S(gid)}, {"STAR", S(getStarCount)}, {"SCORE", S(getScore)}, {"REMAIN_MOVE", S(remainMoveCount)}});
}

void AppEventManager::SendAppEventMISCUnMatchedMove(int resultReason, int gid) {
  Send("MISC_PERFORM_UNMATCHED_MOVE_M",
       {{"LEVEL", S(gid)},
        {"RESULT", S(resultReason)},
        {"UNMATCHED_MOVES", S(m_TempBox.GameUnMatchedMoveBlockCount)},
        {"USED_MOVES", S(m_TempBox.UsedMoveCount)}});
}

void AppEventManager::SendAppEventShuffleOccurred(int gid, bool isClearStage, int shuffleCount) {
  Send("MISC_SHUFFLE_OCCURRED_M", {{"LEVEL", S(gid)}, {"CLEARED", B(isClearStage)}, {"COUNT", S(shuffleCount)}});
}

void AppEventManager::SendAppEventCreateSpecialBlock(int gid, bool isClearStage) {
  Send("MISC_CREATE_SPECIAL_BLOCK_M", {{"LEVEL", S(gid)},
                                       {"CLEARED", B(isClearStage)},
                                       {"BLOCK_2X2", S(m_TempBox.howManyMakeBlock2x2)},
                                       {"BLOCK_3X3", S(m_TempBox.howManyMakeBlock3x3)},
                                       {"BLOCK_4X1", S(m_TempBox.howManyMakeBlock4x1)},
                                       {"BLOCK_5X1", S(m_TempBox.howManyMakeBlock5x1)}});
}

void AppEventManager::SendAppEventLevelResetWithoutUsingMove(int gid) {
  Send("LEVEL_RESET_WITHOUT_USING_MOVE_M", {{"LEVEL", S(gid)}});
}

void AppEventManager::SendAppEventFirstTimeLevelFailed(int gid) {
  m_TempBox.IsFirstLevelFail = true;
  Send("FIRST_TIME_LEVEL_FAILED_M", {{"LEVEL", S(gid)}});
}

void AppEventManager::SendAppEventShowIntetstitialAD(AdAccessedBy adAccessedBy) {
  Send("INTERSTITIAL_AD_WATCHING_M", {{"AD_ACCESSED_BY", S(static_cast<int>(adAccessedBy))}});
}

void AppEventManager::SendAppEventAdCompleteSimple(AdAccessedBy adAccessedBy) {
  Send("REWARD_AD_WATCHING_COMPLETED_SIMPLE",
       {{"PLAYER_COIN_BALANCE_BEFORE_EVENT", S(PlayerDataManager::Instance()->Coin())},
        {"ACCESSED_BY", GetLogTypeString(AdAccessedByName(adAccessedBy))}});
}

void AppEventManager::SendAppEventPreBoosterUsed(int gid, int boosterTypeIndex) {
  Send("PREBOOSTER_USED", {{"LEVEL", S(gid)}, {"BOOSTER", S(boosterTypeIndex)}});
}

void AppEventManager::SendAppEventPreBoosterPurchased(int gid, const std::string& boosterName) {
  Send("PREBOOSTER_PURCHASED", {{"LEVEL", S(gid)}, {"BOOSTER", boosterName}});
}

void AppEventManager::SendAppEventTimeSpent(int sceneTypeWhere, int gid) {
  Send("TIME_SPENT_M_2", {{"LEVEL", S(gid)}, {"WHERE", S(sceneTypeWhere)}});
}

const char* AppEventManager::SessionStartedAsText(SessionStartedAs value) {
  switch (value) {
    case SessionStartedAs::Resumed: return "Resumed";
    case SessionStartedAs::Relaunched: return "Relaunched";
    case SessionStartedAs::First_Launch: return "First_Launch";
  }
  return "N/A";
}

void AppEventManager::SendAppEventPlayerSessionStart(int durationHour, SessionStartedAs sessionStartedAs) {
  Send("PLAYER_SESSION_START_M", {{"PLAYER_HOURS_SINCE_LAST_SESSION_END", S(durationHour)},
                                  {"SESSION_STARTED_AS", SessionStartedAsText(sessionStartedAs)},
                                  {"IS_PUSH_ALLOWED", "N/A"}});
}

void AppEventManager::SendAppEventPlayerADSource() { Send("SEGMENT_UA_SOURCE_M"); }

const char* AppEventManager::AdAccessedByName(AdAccessedBy value) {
  static constexpr const char* kNames[] = {
      "Life_Icon_from_Lobby",
      "No_more_life_Popup",
      "No_more_life_Automatic_Popup",
      "BounsLevelBall_from_Lobby",
      "BounsLevelBall_Automatic_Popup",
      "Levelball_from_Lobby",
      "GameStart_Automatic_Popup",
      "Coin_Store_Popup",
      "Coin_Store_Automatic_Popup",
      "Coin_ADReward_Popup",
      "AD_Booster_Icon_from_Ingame",
      "AD_Package_Popup",
      "AlienMessage",
      "OneCoin_RewardAD_Retry_popup",
      "AD_Help_Popup",
      "Level_Result_Popup",
      "LevelReward_Popup",
      "Guest_GameStartPopup_RankingUI",
      "LifeMessage",
      "StepSpinPopup",
      "StepSpinTutorialPopup",
      "Level_Clear_Click_Next_Button",
      "Game_Continue",
      "Game_Start_HV_Booster",
      "Game_Retry",
      "Game_Exit",
      "Game_Start",
      "Game_Fail",
      "Game_Clear",
      "DailySpin",
      "DailyFreeCoin",
      "PreMoveBooster",
      "First_Session_Game_Start",
      "RewardBox",
      "Etc"};
  const int i = static_cast<int>(value);
  return i >= 0 && i < static_cast<int>(std::size(kNames)) ? kNames[i] : "";
}

const char* AppEventManager::AdCompletedStepReachedName(AdCompletedStepReached value) {
  switch (value) {
    case AdCompletedStepReached::None: return "None";
    case AdCompletedStepReached::Popup_Opened: return "Popup_Opened";
    case AdCompletedStepReached::Clicked_ADWatching_Button: return "Clicked_ADWatching_Button";
    case AdCompletedStepReached::Completed: return "Completed";
  }
  return "";
}

namespace {

// The reward's two texts of the advert events.
std::pair<std::string, std::string> AdRewardTexts(AdRewardType type, int n) {
  switch (type) {
    case AdRewardType::Life:
    case AdRewardType::MessageLife: return {"Life", "Life +" + S(n)};
    case AdRewardType::BonusLevelKey: return {"BounsKey", "BounsKey +" + S(n)};
    case AdRewardType::Coin: return {"Coin", "Coin +" + S(n)};
    case AdRewardType::ViralTime: return {"Time", "Time -10:00 "};
    case AdRewardType::OneCoin: return {"OneCoinRetry", "OneCoinRetry"};
    case AdRewardType::Help: return {"None", "None"};
    case AdRewardType::Star: return {"Star, Cookie", "Star +1, Cookie +10"};
    case AdRewardType::SpecificTime: return {"Time", "Time +5:00:00"};
    default: return {"Etc", ""};
  }
}

}  // namespace

void AppEventManager::SendAppEventAdWatchingFunnel(AdCompletedStepReached step, int popupOpenDurationTimeSec,
                                                   int beforeLife, int beforeCoin, AdRewardType adRewardType,
                                                   int rewardCount, AdAccessedBy adAccessedBy) {
  (void)beforeLife;
  std::map<std::string, std::string> params;
  if (adRewardType == AdRewardType::Package || adRewardType == AdRewardType::OneCoin ||
      adRewardType == AdRewardType::Help)
    params["SHOWN_TO_WHOM"] = "ETC";
  params["PLAYER_COIN_BALANCE_BEFORE_EVENT"] = S(beforeCoin);
  params["TIME_ELAPSED_SINCE_POPUP_OPENED"] = S(popupOpenDurationTimeSec);
  params["DID_PLAYER_EVER_WATCH_AD"] = engine::Prefs::GetInt("DID_PLAYER_EVER_WATCH_AD", 0) == 1 ? "YES" : "NO";
  params["ACCESSED_BY"] = GetLogTypeString(AdAccessedByName(adAccessedBy));
  const auto [kind, specific] = AdRewardTexts(adRewardType, rewardCount);
  params["AD_REWARD_TYPE"] = kind;
  params["AD_REWARD_TYPE_SPECIFIC"] = specific;
  params["AD_COMPLETED_STEP_REACHED"] =
      S(static_cast<int>(step)) + ". " + GetLogTypeString(AdCompletedStepReachedName(step));
  Send("REWARD_AD_CONVERSION_RATE_M_7", std::move(params), step == AdCompletedStepReached::Completed ? 1.0f : 0.0f);
}

namespace {
int Sum(const std::vector<int32_t>& counts) {
  int total = 0;
  for (int32_t c : counts) total += c;
  return total;
}
}  // namespace

void AppEventManager::SendAppEventMovePackPurchased(BoosterType type, int gid, int movePackPriceCoin,
                                                    int continueCount, int userCoinBefore, int userCoinAfter,
                                                    const std::vector<int32_t>& countOfEachTargetRemainCount) {
  const std::string moves = type == BoosterType::Move1 ? "1 Moves for " : "5 Moves for ";
  Send("MOVE_PACK_PURCHASED_M", {{"SPECIFIC_TYPE", moves + S(movePackPriceCoin) + " Coins"},
                                 {"PRICE_IN_COINS", S(movePackPriceCoin)},
                                 {"PURCHASE_COUNT_INCLUDING_THIS", S(continueCount + 1)},
                                 {"PLAYER_COIN_BALANCE_BEFORE_EVENT", S(userCoinBefore)},
                                 {"PLAYER_COIN_BALANCE_AFTER_EVENT", S(userCoinAfter)},
                                 {"LEVEL_NUMBER", S(gid)},
                                 {"LEVEL_OBJECTIVE_LEFT", S(Sum(countOfEachTargetRemainCount))}});
}

void AppEventManager::SendAppEventCoinConsumed(int usedCoin, int gid, int userCoinBefore, int userCoinAfter,
                                               CoinCategory byWhere, const std::string& specific_type, int iid) {
  m_TempBox.TotalSpentCoin += usedCoin;
  Send("COIN_CONSUMED_M", {{"LEVEL_NUMBER", S(gid)},
                           {"PLAYER_COIN_BALANCE_BEFORE_EVENT", S(userCoinBefore)},
                           {"PLAYER_COIN_BALANCE_AFTER_EVENT", S(userCoinAfter)},
                           {"CATEGORY", S(static_cast<int>(byWhere))},
                           {"SPECIFIC_TYPE", specific_type + " (" + S(iid) + ")"},
                           {"HOW_MANY_COINS", S(usedCoin)}});
}

void AppEventManager::SendAppEventInGameItemUsed(int gid, int price, int prevNumOfItem, BoosterType itemType,
                                                 int givenMoveCount, int remainMoveCount,
                                                 const std::vector<int32_t>& countOfEachTargetRemainCount) {
  Send("ITEM_INGAME_USED_M", {{"ITEM_TYPE", S(static_cast<int>(itemType))},
                              {"ITEM_PRICE_IN_COIN", S(price)},
                              {"LEVEL_NUMBER", S(gid)},
                              {"NUMBER_OF_THIS_ITEM_IN_STOCK", S(prevNumOfItem)},
                              {"NUMBER_OF_ITEMS_ALREADY_USED", S(m_TempBox.NumOfItemsAlreadyUsedInLevel)},
                              {"LEVEL_OBJECTIVE_LEFT", S(Sum(countOfEachTargetRemainCount))},
                              {"NUMBER_OF_MOVES_GIVEN", S(givenMoveCount)},
                              {"NUMBER_OF_MOVES_LEFT", S(remainMoveCount)}});
  m_TempBox.NumOfItemsAlreadyUsedInLevel += 1;
  m_TempBox.itemTypeUsedRightBefore = itemType;
}

void AppEventManager::SendAppEventFreeInGameItemUsed(int gid, int prevNumOfItem, BoosterType itemType,
                                                     int givenMoveCount, int remainMoveCount,
                                                     const std::vector<int32_t>& countOfEachTargetRemainCount) {
  Send("FREE_INGAME_ITEM_USED_M", {{"ITEM_TYPE", S(static_cast<int>(itemType))},
                                   {"LEVEL_NUMBER", S(gid)},
                                   {"NUMBER_OF_THIS_ITEM_IN_STOCK", S(prevNumOfItem)},
                                   {"LEVEL_OBJECTIVE_LEFT", S(Sum(countOfEachTargetRemainCount))},
                                   {"NUMBER_OF_MOVES_GIVEN", S(givenMoveCount)},
                                   {"NUMBER_OF_MOVES_LEFT", S(remainMoveCount)}});
}

namespace {
const char* ClosedActionText(StageClearPopupClosedAction action) {
  switch (action) {
    case StageClearPopupClosedAction::Next: return "Next";
    case StageClearPopupClosedAction::Invite: return "Invite";
    case StageClearPopupClosedAction::Close: return "X";
    default: return "";
  }
}
}  // namespace

void AppEventManager::SendAppEventPopupLevelCleared() {
  const StageClearPopupClosedAction action = m_TempBox.stageClearedPopupClosedAction;
  if (action == StageClearPopupClosedAction::None) return;
  Send("POPUP_LEVEL_CLEARED",
       {{"PLAYER_ACTION", ClosedActionText(action)}, {"PREVIOUSLY_PLAYED_COUNT", S(m_TempBox.prevGamePlayCount)}});
}

void AppEventManager::SendAppEventAdCompleted(int beforeLife, int beforeCoin, AdRewardType adRewardType,
                                              int rewardCount, AdAccessedBy adAccessedBy) {
  (void)beforeLife;
  const auto [type, specific] = AdRewardTexts(adRewardType, rewardCount);
  Send("REWARD_AD_WATCHING_COMPLETED_M_7", {{"PLAYER_COIN_BALANCE_BEFORE_EVENT", S(beforeCoin)},
                                            {"ACCESSED_BY", GetLogTypeString(AdAccessedByName(adAccessedBy))},
                                            {"DID_PLAYER_EVER_WATCH_AD",
                                             engine::Prefs::GetInt("DID_PLAYER_EVER_WATCH_AD", 0) == 1 ? "YES" : "NO"},
                                            {"AD_REWARD_TYPE", type},
                                            {"AD_REWARD_TYPE_SPECIFIC", specific}});
}

void AppEventManager::SendAppEventRandomBoxResult(int howManyBoxesOpened, int gid, bool openByCoin, int ownedCoin,
                                                  int iid, int rewardValue, bool allOpen) {
  (void)gid;
  (void)openByCoin;
  (void)ownedCoin;
  Send("RANDOMBOX_CONVERSION_M", {{"HOW_MANY_BOXES_OPENED", S(howManyBoxesOpened)},
                                  {"USED_ALL_OPEN", allOpen ? "YES" : "NO"},
                                  {"REWARD_TYPE", S(iid)},
                                  {"REWARD_TYPE_SPECIFIC", S(rewardValue)}});
}
