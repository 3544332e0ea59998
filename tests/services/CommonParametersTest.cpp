// The common parameters against a fixed clock: their rounding, their
// day counting and the marker values a missing or impossible figure takes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "data/PlayerDataManager.h"
#include "data/ServerDataTable.h"
#include "engine/Clock.h"
#include "engine/DateTime.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "foundation/GlobalSetting.h"
#include "foundation/Utils.h"
#include "services/AppEventCommonParameters.h"
#include "services/AppEventManager.h"
#include "support/AppEventLog.h"
#include "support/EngineFixture.h"

namespace {

using P = AppEventCommonParam::ParamType;
using G = AppEventCommonParam::ParamTypeIncGID;
using Common = AppEventCommonParameters;
using platform::AppEventValue;
using engine::DateTime;

AppEventValue Int(int32_t value) { return AppEventValue{value}; }
AppEventValue Text(const char* value) { return AppEventValue{std::string(value)}; }

// Both singletons are fetched again in SetUp, after the base fixture has run and the clock is
// fixed, so a test starts at 09:29 on 10 March 2026 until it moves the clock itself.
class CommonParametersTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Clock::SetFixed(kNow);
    profile = PlayerDataManager::Instance();
    events = AppEventManager::Instance();
  }
  // Local time `hoursAhead` of universal time, standing at local `local`.
  static void StandAt(const DateTime& local, int hoursAhead = 0) {
    // The clock takes universal time plus an offset in seconds, so the local time is shifted back
    // first: 09:29 local with 9 hours ahead is fixed as 00:29 universal with an offset of 32400.
    engine::Clock::SetFixed(local.AddSeconds(-3600.0 * hoursAhead), hoursAhead * 3600);
  }
  // A fresh dictionary receives just this one parameter, and an absent entry becomes the text
  // "(nothing)". A type that adds no value therefore fails the comparison readably instead of
  // dereferencing null.
  static AppEventValue Value(P type) {
    AppEventDictionary d;
    Common::SetParam(d, type);
    const AppEventValue* value = d.Find(AppEventCommonParam::Key(type));
    return value != nullptr ? *value : Text("(nothing)");
  }
  // The counterpart for parameters that also need a level: `gid` goes to SetParamIncGID, and
  // absence is shown the same way as in Value.
  static AppEventValue LevelValue(G type, int gid) {
    AppEventDictionary d;
    Common::SetParamIncGID(d, type, gid);
    const AppEventValue* value = d.Find(AppEventCommonParam::Key(type));
    return value != nullptr ? *value : Text("(nothing)");
  }
  static int32_t Stamp(const DateTime& utc) { return Utils::ConvertToTimestamp(utc); }

  const DateTime kNow{2026, 3, 10, 9, 29, 0};
  PlayerDataManager* profile = nullptr;
  AppEventManager* events = nullptr;
};

TEST_F(CommonParametersTest, SessionTimeRoundsUpToTenSecondsFromTheLoginStamp) {
  struct Case {
    double after;
    // Seconds go up to the next multiple of ten: 11 gives 20, while 20 stays 20. For a clock
    // behind the login stamp, up means towards zero, so -15 gives -10. Minutes drop the remainder:
    // 125 seconds give 2.
    int32_t seconds, minutes;
  } const cases[] = {{0, 0, 0}, {1, 10, 0}, {4, 10, 0}, {11, 20, 0}, {20, 20, 0}, {-15, -10, 0}, {125, 130, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.after);
    events->startTimeAfterLogin = Stamp(kNow);
    engine::Clock::SetFixed(kNow.AddSeconds(c.after));
    EXPECT_EQ(Value(P::SESSION_TIME_IN_SECONDS), Int(c.seconds));
    EXPECT_EQ(Value(P::SESSION_TIME_IN_MINUTES), Int(c.minutes));
  }
}

TEST_F(CommonParametersTest, TheFirstRunStampsTheSessionStartAndReadsTheStoredCounters) {
  engine::Prefs::SetInt("FirstLevelFail", 1);
  engine::Prefs::SetInt("CountFailStreak", 4);
  // The clock moves on 30 seconds before the first step, so the expected stamp of kNow + 30 shows
  // that the session start is taken in that run and not when SetUp fetched the manager.
  engine::Clock::SetFixed(kNow.AddSeconds(30));
  engine::Engine::Step();  // the manager's first run
  EXPECT_EQ(events->startTimeAfterLogin, Stamp(kNow) + 30);
  const AppEventTempBox& box = AppEventManager::m_TempBox;
  EXPECT_TRUE(box.IsFirstLevelFail);
  EXPECT_FALSE(box.IsFirstLifeZero);
  EXPECT_EQ(box.countFailStreak, 4);
  EXPECT_EQ(box.LevelCountForTokenTime, 1);  // its key's default
}

TEST_F(CommonParametersTest, AveragePriceIsOneDecimalHalvesAwayFromZeroAndAnIntWithoutPurchases) {
  struct Case {
    float total;
    int32_t count;
    // 10 / 3 becomes 3.3. A quarter is exact in binary and so a true half at one decimal; it must
    // become 0.3, where rounding halves to even would give 0.2. A count of zero or below expects
    // the int 0, not a float, and must not be divided by.
    AppEventValue average;
  } const cases[] = {{10.0f, 3, AppEventValue{3.3f}}, {0.25f, 1, AppEventValue{0.3f}}, {0, 0, Int(0)},
                     {5.0f, -1, Int(0)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.total);
    profile->PayTotalDollar = c.total;
    profile->PayCount = c.count;
    EXPECT_EQ(Value(P::PLAYER_AVERAGE_PRICE_PER_PURCHASE), c.average);
  }
}

TEST_F(CommonParametersTest, TimeOfDayIsTheLocalHalfHourAndTheDayItsShortName) {
  struct Case {
    int hour, minute;
    // Minutes are cut down to the half hour, never rounded up: 09:29 is still "09:00" and 23:59 is
    // "23:30", so the text cannot run into the next day.
    const char* text;
  } const cases[] = {{9, 29, "09:00"}, {9, 30, "09:30"}, {0, 5, "00:00"}, {23, 59, "23:30"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Nine hours ahead, 00:05 local is 15:05 universal on Monday the 9th. The row expects "00:00"
    // and "TUE", so using universal time for either value would fail it.
    StandAt(DateTime(2026, 3, 10, c.hour, c.minute, 0), 9);  // local time is not universal time
    EXPECT_EQ(Value(P::TIME_STAMP_TIME_IN_A_DAY), Text(c.text));
    EXPECT_EQ(Value(P::TIME_STAMP_DAY), Text("TUE"));
  }
}

TEST_F(CommonParametersTest, DaysSinceTheLastLoginCountCalendarDaysWithSentinels) {
  const DateTime yesterday{2026, 3, 9, 23, 50, 0};
  struct Case {
    const char* name;
    DateTime login, now;
    bool firstInstall;
    // Midnights count, not elapsed hours. From 23:50 to 00:10 is twenty minutes but 1 day, and
    // 23:59 that evening is still 1. A login stamp ahead of the clock gives -101, and a first
    // install gives -1 even though a login date is set.
    int32_t days;
  } const cases[] = {
      {"just after midnight", yesterday, {2026, 3, 10, 0, 10, 0}, false, 1},
      {"late the next day", yesterday, {2026, 3, 10, 23, 59, 0}, false, 1},
      {"three days on", yesterday, {2026, 3, 12, 8, 0, 0}, false, 3},
      {"moments ago", {2026, 3, 10, 0, 9, 0}, {2026, 3, 10, 0, 10, 0}, false, 0},
      {"stamped in the future", {2026, 3, 11, 0, 0, 0}, {2026, 3, 10, 0, 10, 0}, false, -101},
      {"first install", yesterday, {2026, 3, 10, 0, 10, 0}, true, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Two hours ahead, 00:10 on the 10th is 22:10 universal on the 9th, the same universal date as
    // the login. Counting universal dates would give 0 where the first row wants 1.
    StandAt(c.now, 2);
    profile->lastLoginDateTime = c.login.WithKind(engine::DateTimeKind::Local);
    profile->IsFirstAppInstall = c.firstInstall;
    EXPECT_EQ(Value(P::PLAYER_DAYS_SINCE_LAST_LOGIN), Int(c.days));
  }
  StandAt({2026, 3, 10, 0, 10, 0}, 2);
  EXPECT_TRUE(Common::IsDifferentDay(yesterday));
  // Midnight of the current date already belongs to today, so the boundary itself is not a
  // different day.
  EXPECT_FALSE(Common::IsDifferentDay(DateTime(2026, 3, 10, 0, 0, 0)));
  EXPECT_FALSE(Common::IsDifferentDay(DateTime(2026, 3, 11, 0, 0, 0)));  // not in the past
}

TEST_F(CommonParametersTest, TheLastSessionEndCountsHoursAndDaysOrItsMarkers) {
  // Before a session end has been stored, both figures are -1.
  EXPECT_EQ(Value(P::PLAYER_HOURS_SINCE_LAST_SESSION_END), Int(-1));
  EXPECT_EQ(Value(P::PLAYER_DAYS_SINCE_LAST_SESSION_END), Int(-1));
  StandAt({2026, 3, 9, 20, 30, 0});
  PlayerDataManager::SetSessionEndDateTimeString();
  StandAt({2026, 3, 10, 1, 0, 0});
  // From 20:30 to 01:00 is four and a half hours: the hours are cut to 4, while the days count the
  // one midnight passed.
  EXPECT_EQ(Value(P::PLAYER_HOURS_SINCE_LAST_SESSION_END), Int(4));
  EXPECT_EQ(Value(P::PLAYER_DAYS_SINCE_LAST_SESSION_END), Int(1));
  StandAt({2026, 3, 9, 20, 0, 0});  // the clock turned back
  // The clock is now 30 minutes before the stored end but on the same date. The days still give
  // their marker instead of 0, and the two figures use different markers, -100 and -101.
  EXPECT_EQ(Value(P::PLAYER_HOURS_SINCE_LAST_SESSION_END), Int(-100));
  EXPECT_EQ(Value(P::PLAYER_DAYS_SINCE_LAST_SESSION_END), Int(-101));
}

TEST_F(CommonParametersTest, InstallAgeAndAdvertLoyaltyFromTheInstallStamp) {
  struct Case {
    const char* name;
    int32_t installStamp;  // 0: none stored
    int32_t ads;
    // From 1 March 09:00 to 09:29 on the 10th is nine days and 29 minutes, counted as 10. With at
    // least one advert a day the loyalty is adverts per day, 30 / 10 = 3. Below that it is the
    // negated whole days per advert: 10 / 4 gives -2 and 10 / 1 gives -10. The install day gives 0
    // instead of dividing by zero days.
    int32_t days, loyalty;
  } const cases[] = {
      {"no stamp, no advert", 0, 0, -1, -1000},
      {"no stamp, five adverts", 0, 5, -1, -5},
      {"ten days, thirty adverts", Stamp(DateTime(2026, 3, 1, 9, 0, 0)), 30, 10, 3},
      {"ten days, four adverts", Stamp(DateTime(2026, 3, 1, 9, 0, 0)), 4, 10, -2},
      {"ten days, one advert", Stamp(DateTime(2026, 3, 1, 9, 0, 0)), 1, 10, -10},
      {"install day", Stamp(DateTime(2026, 3, 10, 1, 0, 0)), 7, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Stamp 0 deletes the key instead of storing a zero, so those rows run with no install date at
    // all.
    if (c.installStamp > 0)
      engine::Prefs::SetInt("WDate", c.installStamp);
    else
      engine::Prefs::DeleteKey("WDate");
    profile->adsCount = c.ads;
    EXPECT_EQ(Value(P::PLAYER_DAYS_SINCE_INSTALL), Int(c.days));
    // The log is emptied for each row, so the size check and index 0 below refer to this row's
    // event alone.
    tests::ClearAppEvents();
    events->SendAppEventPlayerSessionStart(3, SessionStartedAs::Resumed);
    ASSERT_EQ(tests::AppEvents().size(), 1u);
    EXPECT_EQ(tests::AppEvents()[0].parameters->at("ADS_LOYALTY"), Int(c.loyalty));
    EXPECT_EQ(tests::AppEvents()[0].parameters->at("SESSION_STARTED_AS"), Text("Resumed"));
  }
  // This reads the stamp left by the last row of the table, the install on 10 March. Adding or
  // reordering rows changes the expected date.
  EXPECT_EQ(Value(P::PLAYER_DATE_OF_INSTALL), Text("20260310"));
}

TEST_F(CommonParametersTest, TheHighestPlayableLevelPassesTheLimitOnceEveryLevelIsCleared) {
  struct Case {
    int32_t current, gid;
    // A current level of MAX_LEVEL means that nothing is left to clear: the highest playable
    // becomes one past it and the last level counts as cleared. For lower values the current level
    // itself is still uncleared, as with 7 and 7, and levels below it are cleared. A gid of -1
    // names no level and gives "N/A".
    int32_t highest;
    const char *firstClear, *everCleared;
  } const cases[] = {
      {7, 7, 7, "YES", "NO"},
      {7, 3, 7, "NO", "YES"},
      {ServerDataTable::MAX_LEVEL, ServerDataTable::MAX_LEVEL, ServerDataTable::MAX_LEVEL + 1, "NO", "YES"},
      {7, -1, 7, "NO", "N/A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gid);
    profile->CurrentLevelNo = c.current;
    EXPECT_EQ(Value(P::PLAYER_LEVEL_HIGHEST_PLAYABLE), Int(c.highest));
    EXPECT_EQ(LevelValue(G::IS_FIRST_CLEAR, c.gid), Text(c.firstClear));
    EXPECT_EQ(LevelValue(G::IS_THIS_LEVEL_EVER_CLEARED, c.gid), Text(c.everCleared));
  }
  EXPECT_EQ(LevelValue(G::LEVEL_GAME_MODE, 12345), Text("Score"));  // not in the table
  EXPECT_EQ(LevelValue(G::LEVEL_PLAY_TYPE, 0), Text("N/A"));
  EXPECT_EQ(LevelValue(G::LEVEL_PLAY_TYPE, 5), Text("Normal"));
}

TEST_F(CommonParametersTest, TypesWithoutAValueAddNothingAndMissingTextsAreMarked) {
  for (P type : {P::PLAYER_UID, P::PLAYER_LOGGED_IN_AS, P::PLAYER_ITEM_REMAINS_CANDYCRANE,
                 P::PLAYER_STAGE_HIGHEST_PLAYABLE, P::BUFFS_APPLIED, P::AVERAGE_STARS_EARNED, P::Max}) {
    // The dictionary is checked directly, because these types must leave no entry at all, unlike
    // the ones below that send "N/A" or -1.
    AppEventDictionary d;
    Common::SetParam(d, type);
    EXPECT_TRUE(d.empty()) << AppEventCommonParam::Key(type);
  }
  EXPECT_EQ(Value(P::AD_NETWORK), Text("N/A"));
  EXPECT_EQ(Value(P::AD_CAMPAIGN_NAME), Text("N/A"));
  EXPECT_EQ(Value(P::IS_ORGANIC_PRESUMABLY), Text("YES"));
  EXPECT_EQ(Value(P::PLAYER_DAYS_SINCE_LAST_PURCHASE), Int(-1));  // never paid
  profile->PayCount = 1;
  // From 23:00 on the 8th to 09:29 on the 10th is less than a day and a half, yet it counts as 2
  // days.
  profile->LastPayUnixTimeStamp = Stamp(DateTime(2026, 3, 8, 23, 0, 0));
  EXPECT_EQ(Value(P::PLAYER_DAYS_SINCE_LAST_PURCHASE), Int(2));
}

TEST_F(CommonParametersTest, EnumerationValuesBecomeTheirEventTexts) {
  struct Case {
    // Enumerator names carry their punctuation in code: `__x__` becomes " : ", `__y__` becomes " -
    // ", `__z_` becomes " +" and a single underscore a blank.
    std::string name, text;
  } const cases[] = {
      {"NULL", "N/A"},
      {"Etc", "Etc"},
      {NameOf(CoinPurchasedProductType::Push__x__1_More_Expensive_Proposal), "Push : 1 More Expensive Proposal"},
      {NameOf(ItemEarnedBy::Timed_Replenish__x__While_Gone), "Timed Replenish : While Gone"},
      {NameOf(LevelPlayType::Friend_Help__y__Normal), "Friend Help - Normal"},
      {NameOf(FreeMovePackPurchasedBy::Free__z_5_Moves_for_First_Time_Failure), "Free +5 Moves for First Time Failure"},
      {NameOf(AdAccessedBy::Coin_Store_Popup), "Coin Store Popup"},
      {NameOf(FacebookLoginFromWhere::Auto_Popup__x__Cleared_Level_), "Auto Popup : Cleared Level 41"},
  };
  // The text ending in "Cleared Level" gets the level before the current one, so 42 here yields
  // 41.
  profile->CurrentLevelNo = 42;
  for (const Case& c : cases) EXPECT_EQ(AppEventManager::GetLogTypeString(c.name), c.text) << c.name;
  // NULL_ loses its underscore here, which gives the "NULL" that GetLogTypeString turns into
  // "N/A". A number without an enumerator comes back as its digits.
  EXPECT_EQ(NameOf(LevelPlayType::NULL_), "NULL");
  EXPECT_EQ(NameOf(static_cast<AdAccessedBy>(99)), "99");
}

TEST_F(CommonParametersTest, LabelsOfCategoriesBoostersAndRewards) {
  EXPECT_EQ(Common::GetCoinNeedForWhatString(CoinCategory::Halloween_Slot), "Halloween Slot");
  EXPECT_EQ(Common::GetCoinCategroyString(CoinCategory::Halloween_Slot), "H_event");
  EXPECT_EQ(Common::GetCoinNeedForWhatString(CoinCategory::Halloween_Event), "Halloween Event");
  // The label and the category are separate look-ups: Halloween_Event has a label but no category,
  // while Halloween_Slot has both. One cannot be derived from the other.
  EXPECT_EQ(Common::GetCoinCategroyString(CoinCategory::Halloween_Event), "N/A");
  EXPECT_EQ(Common::GetCoinCategroyString(CoinCategory::RandomBox), "N/A");
  EXPECT_EQ(Common::GetCoinNeedForWhatString(static_cast<CoinCategory>(40)), "N/A");
  EXPECT_EQ(Common::GetBoosterName(BoosterType::PreSimpleBomb), "Pre Booster : 3X3block+2");
  EXPECT_EQ(Common::GetBoosterName(BoosterType::Max), "NONE");
  EXPECT_EQ(Common::GetBoosterName(BoosterType::NONE), "NONE");
  // Not every item is named after its enumerator: the shuffle booster is reported as "ETC", the
  // hammer under its own name. With the flag set, even None yields the coin spin text.
  EXPECT_EQ(Common::GetServerItemRewardType(ServerItemIndex::BoosterShuffle, false), "ETC");
  EXPECT_EQ(Common::GetServerItemRewardType(ServerItemIndex::None, true), "Feature : Coin Spin");
  EXPECT_EQ(Common::GetServerItemRewardType(ServerItemIndex::BoosterHammer, false), "BoosterHammer");
  EXPECT_EQ(Common::GetServerItemRewardTypeSpecific(ServerItemIndex::BoosterHammer, 2, 0), "Magic Hammer +2");
}

}  // namespace
