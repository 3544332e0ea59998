#include "services/AppEventManager.h"

#include <string>
#include <utility>

namespace {
std::string S(int v) { return std::to_string(v); }
std::string B(bool v) { return v ? "true" : "false"; }
}  // namespace

void AppEventManager::Send(std::string name, std::map<std::string, std::string> params) {
  sent.push_back({std::move(name), std::move(params)});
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

void AppEventManager::SendAppEventPreBoosterUsed(int gid, int boosterTypeIndex) {
  Send("PREBOOSTER_USED", {{"LEVEL", S(gid)}, {"BOOSTER", S(boosterTypeIndex)}});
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
