/*
 * Builds a fixed lookup from StringIndex to the text of a preference key. The constructor enters
 * the pairs, Table builds the single const instance the first time it is asked for, and GetString
 * looks an index up in it. A caller needs no setup step, because GetString goes through Table.
 */
#include "data/LocalDataString.h"

LocalDataString::LocalDataString() {
  // These texts name entries in players' stores. A value saved under one text is not found under
  // another, so changing a text here loses sight of what was stored before.
  Add(StringIndex::OCCTokenCount, "OCC_TokenCount");
  Add(StringIndex::OCCEnterDungeon, "OCC_EnterDungeon");
  Add(StringIndex::OCCLastDungeonOpenTime, "OCC_LastDungeonOpenTime");
  Add(StringIndex::OCCID, "OCC_ID");
  Add(StringIndex::OCCDidAnyBoosterUse, "OCC_DidAnyBoosterUse");
  Add(StringIndex::OCCDidUseRetryChance, "OCC_DidUseRetryChance");
  Add(StringIndex::OCCIsClearOneCoinChallenge, "OCC_IsClearOneCoinChallenge");
  Add(StringIndex::OCCIsOpeningDungeon, "OCC_IsOpeningDungeon");
  Add(StringIndex::OCCCurrentLevel, "OCC_CurrentLevel");
  Add(StringIndex::OCCDungeonOpenCount, "OCC_DungeonOpenCount");
  Add(StringIndex::OCCFirstGetTokenTime, "OCC_FirstGetTokenTime");
  Add(StringIndex::OCCTokenCountSwitch, "OCC_TokenCountSwitch");
  Add(StringIndex::OCCLevelCountForTokenTime, "OCC_LevelCountForTokenTime");
  Add(StringIndex::OCCDungeonLevelFailCount, "OCC_DungeonLevelFailCount");
  Add(StringIndex::OCCDungeonLevelPlayCount, "OCC_DungeonLevelPlayCount");
  Add(StringIndex::OCCClearCountPerDungeonLevel, "OCC_ClearCountPerDungeonLevel");
  Add(StringIndex::OCCFailCountPerDungeonLevel, "OCC_FailCountPerDungeonLevel");
  Add(StringIndex::OCCMidRewardCountInDungeon, "OCC_MidRewardCountInDungeon");
  Add(StringIndex::OCCMidRewardCountInEvent, "OCC_MidRewardCountInEvent");
  Add(StringIndex::OCCMidRewardFailedCount, "OCC_MidRewardFailedCount");
  Add(StringIndex::AbnormalTermination, "AbnormalTermination");
  Add(StringIndex::IsDecreasingLife, "IsDecreasingLife");
  Add(StringIndex::IsResetOneCoinChallenge, "IsResetOneCoinChallenge");
  Add(StringIndex::LastPlayedGid, "LastPlayedGid");
  Add(StringIndex::LastQuestResetTime, "LastQuestResetTime");
  Add(StringIndex::HowManyTimesInAWeekResetQuest, "HowManyTimesInAWeekResetQuest");
  Add(StringIndex::LastResetQuestCountTime, "LastResetQuestCountTime");
}

const LocalDataString& LocalDataString::Table() {
  // A local static is built on the first call, and the language makes other threads wait until it
  // is complete.
  static const LocalDataString table;
  return table;
}

const std::string& LocalDataString::GetString(StringIndex index) { return Table().Get(index); }
