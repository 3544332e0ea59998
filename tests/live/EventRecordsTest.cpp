// The timed events' records: the server records fed by the event tables,
// their windows on the UTC clock, and the player's records in the
// preference store.
#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "data/DateTimeText.h"
#include "data/PlayerDataManager.h"
#include "engine/Clock.h"
#include "engine/DataFolder.h"
#include "engine/Prefs.h"
#include "engine/StoreTestSupport.h"
#include "live/CommonServerDataTable.h"
#include "live/ServerDataHalloween.h"
#include "live/ServerDataPartyTime.h"
#include "live/UserLocalHalloweenTime.h"
#include "live/UserLocalPartyTime.h"
#include "support/EngineFixture.h"
#include "support/EventRows.h"

using engine::Clock;
using engine::DateTime;
using engine::DateTimeKind;
using Key = EventConstants::eEventKey;

namespace {

using eventtest::Row;

DateTime Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  return DateTime(y, mo, d, h, mi, s, DateTimeKind::Utc);
}

// Only the id, the event type and the item vary; the amount and the probability are filler, since
// the tests look only at which rows arrive and in what order.
PacketDataSpecEventReward Reward(int id, int type, int item) {
  PacketDataSpecEventReward row;
  row.id = id;
  row.event_type = type;
  row.table_type = 1;
  row.item_index = item;
  row.item_amount = 1;
  row.prob = 10;
  return row;
}

class EventRecordsTest : public EngineTest {
 protected:
  // Noon on 25 October 2026 lies inside the 20 October to 1 November window most tests load, and
  // level 20 is past the starting level, so a test that wants the event closed has to change one
  // of these itself. The data folder is set before the player data is touched, so what a test
  // stores lands in its own temporary folder.
  void SetUp() override {
    EngineTest::SetUp();
    engine::DataFolder::SetPath(dir.Path().string());
    Clock::SetFixed(Utc(2026, 10, 25, 12));
    PlayerDataManager::Instance()->CurrentLevelNo = 20;
  }

  CommonServerDataTable& Registry() { return *CommonServerDataTable::Instance(); }
  ServerDataHalloween& Halloween() { return *Registry().GetData<ServerDataHalloween>(); }
  // Rows go in through the registry and not straight into a record, so every test that loads a row
  // also runs the sorting by event type.
  void LoadRows(const std::vector<PacketDataSpecEvent>& rows) { Registry().LoadTableSpecSeasonEvent(rows); }

  storetest::TempFolder dir;
};

// --- the registry

TEST_F(EventRecordsTest, RowsReachTheRecordOfTheirEventType) {
  ASSERT_EQ(Registry().listSDatas.size(), 2u);
  EXPECT_EQ(Registry().listSDatas[0]->KEY(), Key::EVENTPARTYTIME);
  EXPECT_EQ(Registry().GetDataKey(Key::HALLOWEEN), &Halloween());

  // The arguments are id, event type, start month and day, end month and day. Rows 1 and 3 share
  // type 1 and compete for the Halloween record, row 4 reaches party time by type 0, and the type
  // 7 of row 2 belongs to neither.
  LoadRows({Row(1, 1, 10, 1, 10, 30), Row(2, 7, 1, 1, 12, 31), Row(3, 1, 10, 20, 11, 1), Row(4, 0, 1, 1, 1, 2)});
  ASSERT_TRUE(Halloween().SpecEvent);
  EXPECT_EQ(Halloween().SpecEvent->id, 3);  // the later row of a key wins
  // The end day 11/1 becomes midnight at its start, in the year the clock shows at the load.
  EXPECT_EQ(Halloween().EndTime, Utc(2026, 11, 1));
  auto* party = Registry().GetData<ServerDataPartyTime>();
  ASSERT_TRUE(party->SpecEvent);
  EXPECT_EQ(party->SpecEvent->id, 4);
  EXPECT_FALSE(party->IsEventTime());  // switched off: no option reaches it

  // A table without the Halloween row keeps the row and the window.
  LoadRows({Row(5, 0, 1, 1, 1, 2)});
  ASSERT_TRUE(Halloween().SpecEvent);
  EXPECT_EQ(Halloween().SpecEvent->id, 3);
  EXPECT_TRUE(Halloween().IsEventTime());
}

TEST_F(EventRecordsTest, EachRewardLoadReplacesTheRewardLists) {
  // The list is unset until the first reward load. That differs from the empty list a load without
  // rows leaves behind.
  EXPECT_FALSE(Halloween().SpecEventReward);
  // Types 0 and 9 are left out of the Halloween list; rows 1 and 3 stay in table order.
  Registry().LoadTableSpecSeasonEventReward({Reward(1, 1, 7), Reward(2, 0, 1), Reward(3, 1, 1), Reward(4, 9, 1)});
  ASSERT_TRUE(Halloween().SpecEventReward);
  ASSERT_EQ(Halloween().SpecEventReward->size(), 2u);
  EXPECT_EQ((*Halloween().SpecEventReward)[0].id, 1);
  EXPECT_EQ((*Halloween().SpecEventReward)[1].id, 3);

  // Unlike the event row, which survives a table that lacks it, the rewards are replaced even by
  // an empty table.
  Registry().LoadTableSpecSeasonEventReward({});
  ASSERT_TRUE(Halloween().SpecEventReward);
  EXPECT_TRUE(Halloween().SpecEventReward->empty());
}

// Date and level would let the event run in each round, so the flag text alone decides. The
// comparison takes the whole text: "yes" begins with the right letter and still keeps the event
// closed.
TEST_F(EventRecordsTest, OnlyALowerCaseYOpensTheEvent) {
  for (const char* open : {"Y", "yes", "", "n"}) {
    LoadRows({Row(1, 1, 10, 20, 11, 1, open)});
    EXPECT_FALSE(Halloween().IsEventTime()) << '"' << open << '"';
  }
  LoadRows({Row(1, 1, 10, 20, 11, 1, "y")});
  EXPECT_TRUE(Halloween().IsEventTime());
}

TEST_F(EventRecordsTest, NoRowNoWindow) { EXPECT_FALSE(Halloween().IsEventTime()); }

TEST_F(EventRecordsTest, TheEventStartsAtLevelFive) {
  // The row is loaded once, while the level is 20. The level is read at each question, so the
  // answer changes from 4 to 5 without another load.
  LoadRows({Row(1, 1, 10, 20, 11, 1)});
  PlayerDataManager::Instance()->CurrentLevelNo = 4;
  EXPECT_FALSE(Halloween().IsEventTime());
  PlayerDataManager::Instance()->CurrentLevelNo = 5;
  EXPECT_TRUE(Halloween().IsEventTime());
}

// --- windows on the UTC clock

struct WindowCase {
  const char* name;
  DateTime loaded;  // when the row arrives
  // Start month and day, then end month and day, in the order Row takes them.
  int sm, sd, em, ed;
  // The moment of the question is kept apart from the load, because the window's year is settled
  // at the load and does not follow the clock.
  DateTime asked;
  bool running;
};

class HalloweenWindowTest : public EventRecordsTest, public ::testing::WithParamInterface<WindowCase> {};

// The start is exclusive and the end inclusive. For 20 October to 1 November the event is still
// closed at 00:00:00 on the 20th and runs a second later; it still runs at 00:00:00 on 1 November
// and is over a second later. The clock must be set before the load as well as before the
// question.
TEST_P(HalloweenWindowTest, RunsFromTheStartDayToTheStartOfTheEndDay) {
  const WindowCase& c = GetParam();
  Clock::SetFixed(c.loaded);
  LoadRows({Row(1, 1, c.sm, c.sd, c.em, c.ed)});
  Clock::SetFixed(c.asked);
  EXPECT_EQ(Halloween().IsEventTime(), c.running) << c.name;
}

// Both ends take the year of the load, so 20 December to 5 January ends before it starts and is
// closed on both sides of the new year. 29 February gives a window in 2028 but none in 2026, and a
// month or day outside the calendar gives none either.
INSTANTIATE_TEST_SUITE_P(
    Edges, HalloweenWindowTest,
    ::testing::Values(
        WindowCase{"start moment", Utc(2026, 10, 25), 10, 20, 11, 1, Utc(2026, 10, 20), false},
        WindowCase{"a second in", Utc(2026, 10, 25), 10, 20, 11, 1, Utc(2026, 10, 20, 0, 0, 1), true},
        WindowCase{"end moment", Utc(2026, 10, 25), 10, 20, 11, 1, Utc(2026, 11, 1), true},
        WindowCase{"a second past", Utc(2026, 10, 25), 10, 20, 11, 1, Utc(2026, 11, 1, 0, 0, 1), false},
        WindowCase{"across the new year", Utc(2026, 12, 25), 12, 20, 1, 5, Utc(2026, 12, 25), false},
        WindowCase{"across the new year, January", Utc(2027, 1, 2), 12, 20, 1, 5, Utc(2027, 1, 2), false},
        // The year is the one of the load: a row kept into the next year is over.
        WindowCase{"next year", Utc(2026, 10, 25), 10, 20, 11, 1, Utc(2027, 10, 25), false},
        WindowCase{"Feb 29, leap year", Utc(2028, 2, 10), 2, 1, 2, 29, Utc(2028, 2, 28), true},
        WindowCase{"Feb 29 of a common year", Utc(2026, 2, 10), 2, 1, 2, 29, Utc(2026, 2, 10), false},
        WindowCase{"starts Feb 29 of a common year", Utc(2026, 3, 10), 2, 29, 4, 1, Utc(2026, 3, 10), false},
        WindowCase{"month 13", Utc(2026, 10, 25), 10, 20, 13, 1, Utc(2026, 10, 25), false},
        WindowCase{"day 0", Utc(2026, 10, 25), 10, 0, 11, 1, Utc(2026, 10, 25), false},
        WindowCase{"month 0", Utc(2026, 10, 25), 0, 20, 11, 1, Utc(2026, 10, 25), false}),
    [](const auto& param) {
      // GoogleTest accepts only letters, digits and underscores here, so "month 13" becomes
      // month_13. The names must stay unique after this, so two cases may not differ in
      // punctuation alone. The cast is needed because isalnum is undefined for negative char
      // values.
      std::string name = param.param.name;
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

// --- the player's Halloween record

struct LoadCase {
  const char* name;
  // Text of the form time_freeSpin_specialShop; nullopt leaves the key unset.
  std::optional<std::string> stored;
  DateTime now;
  bool freeSpin, specialShop;
};

class HalloweenLoadTest : public EventRecordsTest, public ::testing::WithParamInterface<LoadCase> {};

// Constructing the record loads it, so the stored text and the clock must be in place first. The
// stored flags hold only if the whole text reads and its UTC date is today's; otherwise both come
// back as true.
TEST_P(HalloweenLoadTest, ANewUtcDateGivesBothBack) {
  const LoadCase& c = GetParam();
  if (c.stored) engine::Prefs::SetString(UserLocalHalloweenTime::LOCALDATA_HALLOWEENTIME, *c.stored);
  Clock::SetFixed(c.now);
  UserLocalHalloweenTime record;
  EXPECT_EQ(record.IsFreeSpin, c.freeSpin) << c.name;
  EXPECT_EQ(record.IsSpecialShop, c.specialShop) << c.name;
  // Saved again with the load's time, on disk.
  engine::Prefs::ResetForTests();
  // The load's time replaces the stored one even when the flags are kept: the "same date" case is
  // saved with 23:59 and still ends in _0_1.
  const std::string expected =
      DateTimeText::Format(c.now) + "_" + (c.freeSpin ? "1" : "0") + "_" + (c.specialShop ? "1" : "0");
  EXPECT_EQ(engine::Prefs::GetString(UserLocalHalloweenTime::LOCALDATA_HALLOWEENTIME), expected) << c.name;
}

// The date counts, not the hours gone by: twenty minutes across midnight renew both flags, while
// almost 24 hours within one date renew nothing. The last three cases carry today's date or no
// readable one, so there it is the failed reading that gives both back, even where one flag reads
// as 0.
INSTANTIATE_TEST_SUITE_P(
    Stored, HalloweenLoadTest,
    ::testing::Values(LoadCase{"nothing stored", std::nullopt, Utc(2026, 10, 6, 0, 10), true, true},
                      LoadCase{"across midnight", "2026-10-05T23:50:00_0_0", Utc(2026, 10, 6, 0, 10), true, true},
                      LoadCase{"same date", "2026-10-05T00:10:00_0_1", Utc(2026, 10, 5, 23, 59), false, true},
                      LoadCase{"a day later, same day of month", "2026-09-05T23:50:00_0_0",
                               Utc(2026, 10, 5, 23, 59), true, true},
                      LoadCase{"two parts", "2026-10-05T23:50:00_0", Utc(2026, 10, 5, 23, 59), true, true},
                      LoadCase{"unreadable time", "yesterday_0_0", Utc(2026, 10, 5, 23, 59), true, true},
                      LoadCase{"unreadable flag", "2026-10-05T23:50:00_x_0", Utc(2026, 10, 5, 23, 59), true,
                               true}));

TEST_F(EventRecordsTest, TheTickFollowsTheWindowAndTheUtcDate) {
  Clock::SetFixed(Utc(2026, 10, 25, 23, 0));
  UserLocalHalloweenTime record;
  // No server row is loaded here; the record gets its window and its switch by hand, and the tick
  // works from these and the clock.
  record.SetStartTime(Utc(2026, 10, 20));
  record.SetEndTime(Utc(2026, 11, 1));
  record.SetEventOn(true);
  // Both are used up first, so that their return on the new date can be seen.
  record.UpdateFreeSpin(false);
  record.UpdateSpecialShop();
  record.Tick();
  // From 25 October 23:00 to 1 November 00:00 is six days and one hour, 522000 seconds.
  EXPECT_DOUBLE_EQ(record.RemainTime(), 6 * 86400 + 3600);
  EXPECT_FALSE(record.IsFreeSpin);

  Clock::SetFixed(Utc(2026, 10, 26, 0, 0, 1));  // a new UTC date: both come back
  record.Tick();
  EXPECT_TRUE(record.IsFreeSpin);
  EXPECT_TRUE(record.IsShopOn());
  EXPECT_TRUE(record.IsEventOn);

  // A sale bought while the free spin waits stays off until the next load.
  record.UpdateSpecialShop();
  Clock::SetFixed(Utc(2026, 10, 27, 0, 0, 1));
  record.Tick();
  EXPECT_FALSE(record.IsShopOn());

  Clock::SetFixed(Utc(2026, 11, 1, 0, 0, 1));
  record.Tick();
  EXPECT_FALSE(record.IsEventOn);
  // A second past the end the remaining time is 0, not -1.
  EXPECT_EQ(record.RemainTime(), 0);
}

TEST_F(EventRecordsTest, TimeTexts) {
  struct Case {
    double seconds;
    const char* text;
  };
  // From 3600 seconds up the text gives days and hours, below that minutes and seconds. What does
  // not fit is cut off, not rounded: 3599.9 stays at 59m 59s, and the 125 seconds over 2 days 13
  // hours vanish.
  for (const Case& c : {Case{3600, "00d 01h"}, Case{59, "00m 59s"}, Case{309, "05m 09s"},
                        Case{2 * 86400 + 13 * 3600 + 125, "02d 13h"}, Case{3599.9, "59m 59s"}, Case{0, "00m 00s"}}) {
    Clock::SetFixed(Utc(2026, 10, 25));
    UserLocalHalloweenTime record;
    record.SetEndTime(Utc(2026, 10, 25).AddSeconds(c.seconds));
    // The tick works out the remaining time from the end and the clock, so it has to come before
    // the text is asked for.
    record.Tick();
    EXPECT_EQ(record.GetRemainTimeToString(), c.text) << c.seconds;
  }
}

TEST_F(EventRecordsTest, TheFreeSpinTimerCountsToTheNextUtcMidnight) {
  Clock::SetFixed(Utc(2026, 10, 25, 15, 0));
  UserLocalHalloweenTime record;
  record.SetStartTime(Utc(2026, 10, 20));
  record.SetEndTime(Utc(2026, 10, 28));
  EXPECT_EQ(record.GetRemainFreeTimeToString(), "");  // the free spin waits
  record.UpdateFreeSpin(false);
  // From 15:00 to midnight is nine hours. The text follows the clock without a tick: 3661 seconds
  // later 32400 - 3661 = 28739 seconds are left, which is 07:58:59.
  EXPECT_EQ(record.GetRemainFreeTimeToString(), "09:00:00");
  Clock::Advance(3600 + 61);
  EXPECT_EQ(record.GetRemainFreeTimeToString(), "07:58:59");

  // On the event's last day no further free spin comes.
  Clock::SetFixed(Utc(2026, 10, 27, 15, 0));
  // The next midnight, 28 October 00:00, is already the event's end, so there is nothing to count
  // down to.
  record.UpdateFreeSpin(false);
  EXPECT_EQ(record.GetRemainFreeTimeToString(), "");
}

// --- party time

TEST_F(EventRecordsTest, PartyTimeRunsItsActiveHoursOfEachCycle) {
  ServerDataPartyTime& party = *Registry().GetData<ServerDataPartyTime>();
  struct Case {
    DateTime now;
    int level;
    bool running;
  };
  // With only the switch given, the cycle is one hour on and one hour off from midnight: 00:30
  // runs, 01:30 rests, 02:30 runs again. Level 100 is still too low and 101 is enough.
  for (const Case& c : {Case{Utc(2026, 10, 25, 0, 30), 101, true}, Case{Utc(2026, 10, 25, 1, 30), 101, false},
                        Case{Utc(2026, 10, 25, 2, 30), 101, true}, Case{Utc(2026, 10, 25, 0, 30), 100, false}}) {
    Clock::SetFixed(c.now);
    PlayerDataManager::Instance()->CurrentLevelNo = c.level;
    party.Parse(AbstractServerData::OptionTable{{"PARTY_TIME_ONOFF", "1"}});
    EXPECT_EQ(party.IsEventTime(), c.running) << c.now.Hour() << ":" << c.now.Minute() << " level " << c.level;
  }
  // The last case asked at 00:30, so this is the first cycle's active hour without its cool-down.
  // The window is set even though level 100 keeps the event off.
  EXPECT_EQ(party.StartTime, Utc(2026, 10, 25, 0, 0));
  EXPECT_EQ(party.EndTime, Utc(2026, 10, 25, 1, 0));

  // No cool-down: no end.
  PlayerDataManager::Instance()->CurrentLevelNo = 101;
  // Options missing from a table keep their earlier values: the switch is still on from the loop
  // above. 01:30 fell in the cool-down there and runs now.
  party.Parse(AbstractServerData::OptionTable{{"PARTY_TIME_PROGRESS_COOL_TIME", "0"}});
  EXPECT_TRUE(party.IsUnLimit());
  Clock::SetFixed(Utc(2026, 10, 25, 1, 30));
  EXPECT_TRUE(party.IsEventTime());

  // Odd options never fail: a cycle of no hours (no end), active hours
  // past the calendar (still in the first cycle's), a negative length.
  struct Odd {
    const char *active, *cool;
    bool running;
  };
  // Clock, level and switch stay as they were, so the lengths alone decide. Two lengths of
  // 2000000000 add up to more than a 32-bit int holds (2147483647).
  for (const Odd& o : {Odd{"0", "0", true}, Odd{"2000000000", "2000000000", true}, Odd{"-5", "1", false}}) {
    party.Parse(AbstractServerData::OptionTable{{"PARTY_TIME_PROGRESS_TIME", o.active},
                                                {"PARTY_TIME_PROGRESS_COOL_TIME", o.cool}});
    EXPECT_EQ(party.IsEventTime(), o.running) << o.active << "/" << o.cool;
  }

  // A start moment that does not read closes the window.
  party.Parse(AbstractServerData::OptionTable{{"PARTY_TIME_PROGRESS_TIME", "1"},
                                              {"PARTY_TIME_PROGRESS_COOL_TIME", "1"},
                                              {"PARTY_TIME_PROGRESS_STARTDATETIME", "soon"}});
  EXPECT_FALSE(party.IsEventTime());
}

TEST_F(EventRecordsTest, PartyTimeUserRecordKeepsTheAlertDayAndTheGoalCount) {
  Clock::SetFixed(Utc(2026, 10, 25, 12));
  {
    // The inner scope ends this record before the store is reset, so the one made below can only
    // know what was saved to disk.
    UserLocalPartyTime record;
    EXPECT_TRUE(record.IsViewAlert);
    record.SetViewAlertTime(Utc(2026, 10, 25, 12));
    record.SetAchievementGoalCount(2);
  }
  engine::Prefs::ResetForTests();
  Clock::SetFixed(Utc(2026, 10, 26, 11, 59));
  UserLocalPartyTime record;
  EXPECT_EQ(record.AchievementGoalCount, 2);
  // The alert waits for 24 full hours, not for a new date: 23 hours 59 minutes have passed and the
  // date has already changed.
  EXPECT_FALSE(record.IsViewAlert);  // less than a whole day
  // This setter compares the given moment with the stored alert time, while SetViewAlertTime
  // stores one. The clock still stands at 11:59, so it is the argument that completes the day.
  record.SetIsViewAlertTime(Utc(2026, 10, 26, 12));
  EXPECT_TRUE(record.IsViewAlert);
  record.Clear();
  engine::Prefs::ResetForTests();
  // A new record read after the reset shows that Clear reached the disk too.
  EXPECT_EQ(UserLocalPartyTime().AchievementGoalCount, 0);
}

}  // namespace
