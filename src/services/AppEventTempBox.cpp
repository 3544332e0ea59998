/*
 * Refills the stored part of the analytics context from the preference store, overwriting what the
 * members held; the per-level counters are left to InitGamePlay.
 */
#include "services/AppEventTempBox.h"

#include "data/LocalDataString.h"
#include "engine/Prefs.h"

void AppEventTempBox::LoadStoredCounters() {
  using engine::Prefs;
  const auto key = [](StringIndex index) { return LocalDataString::GetString(index); };
  // Flags are stored as integers and just 1 reads as true, so a missing key or a stored 2 gives
  // false.
  IsFirstLevelFail = Prefs::GetInt("FirstLevelFail", 0) == 1;
  IsFirstLifeZero = Prefs::GetInt("FirstLifeZero", 0) == 1;
  countFailStreak = Prefs::GetInt("CountFailStreak", 0);
  DungeonOpenCount = Prefs::GetInt(key(StringIndex::OCCDungeonOpenCount), 0);
  FirstGetTokenTime = Prefs::GetInt(key(StringIndex::OCCFirstGetTokenTime), 0);
  TokenCountSwitch = Prefs::GetInt(key(StringIndex::OCCTokenCountSwitch), 0) == 1;
  // Falls back to 1, not 0, to agree with the member's start value.
  LevelCountForTokenTime = Prefs::GetInt(key(StringIndex::OCCLevelCountForTokenTime), 1);
  DungeonLevelFailCount = Prefs::GetInt(key(StringIndex::OCCDungeonLevelFailCount), 0);
  DungeonLevelPlayCount = Prefs::GetInt(key(StringIndex::OCCDungeonLevelPlayCount), 0);
  MidRewardCountInDungeon = Prefs::GetInt(key(StringIndex::OCCMidRewardCountInDungeon), 0);
  MidRewardCountInEvent = Prefs::GetInt(key(StringIndex::OCCMidRewardCountInEvent), 0);
  MidRewardFailedCount = Prefs::GetInt(key(StringIndex::OCCMidRewardFailedCount), 0);
}
