// The records around the profile: the stored date-time text, the key-name
// table, the starter-pack window, the offer ladder and the season periods.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "ProfileFixture.h"
#include "data/DateTimeText.h"
#include "data/LocalDataString.h"
#include "data/OfferData.h"
#include "data/ServerDataTable.h"
#include "data/SeasonSpinEventData.h"
#include "data/StartPackData.h"

using engine::DateTime;
using engine::Prefs;

namespace {

// Pure texts and tables, still each in a fresh folder, store and engine.
class TextRecordsTest : public ProfileTest {};

// Format keeps whole seconds in a fixed-width form, and Parse has to give back the same moment.
TEST_F(TextRecordsTest, DateTimeTextWritesOneFormThatReadsBack) {
  const DateTime t(2026, 1, 5, 7, 3, 9, engine::DateTimeKind::Local);
  EXPECT_EQ(DateTimeText::Format(t), "2026-01-05T07:03:09");
  // The fraction is cut, not rounded: 9.75 s still writes as 09, so a time read back can be up to
  // a second earlier than the one written.
  EXPECT_EQ(DateTimeText::Format(t.AddSeconds(0.75)), "2026-01-05T07:03:09");
  EXPECT_EQ(*DateTimeText::Parse(DateTimeText::Format(t)), t);
  // The text carries no zone, so the kind comes from the caller's second argument; left out, it is
  // Local.
  EXPECT_EQ(DateTimeText::Parse("2026-01-05T07:03:09")->Kind(), engine::DateTimeKind::Local);
  EXPECT_EQ(DateTimeText::Parse("2026-01-05T07:03:09", engine::DateTimeKind::Utc)->Kind(), engine::DateTimeKind::Utc);
  EXPECT_EQ(DateTimeText::Format(DateTime(1, 1, 1)), "0001-01-01T00:00:00");
}

TEST_F(TextRecordsTest, DateTimeTextReadsTheFixedAndTheOldGeneralForms) {
  struct Row {
    const char* text;
    std::optional<DateTime> value;
  };
  // Two families read: year-first with T or a space, whose fraction is dropped, and month-first
  // with slashes, on a 24-hour clock or with AM/PM. 12:00:00 AM becomes hour 0 and 12:15:00 PM
  // stays hour 12. A refused text gives nullopt and is not bent into a nearby date: 29 February
  // 2025 does not exist, 31/12 would be month 31, and hours 0 and 13 do not go with AM or PM.
  const Row rows[] = {
      {"2026-03-10T13:00:00", DateTime(2026, 3, 10, 13, 0, 0)},
      {"2026-03-10 13:00:00", DateTime(2026, 3, 10, 13, 0, 0)},
      {"2026-03-10T13:00:00.1234567", DateTime(2026, 3, 10, 13, 0, 0)},
      {"2024-02-29T23:59:59", DateTime(2024, 2, 29, 23, 59, 59)},
      {"03/10/2026 13:00:00", DateTime(2026, 3, 10, 13, 0, 0)},
      {"3/9/2026 5:30:00 PM", DateTime(2026, 3, 9, 17, 30, 0)},
      {"12/31/2025 12:00:00 AM", DateTime(2025, 12, 31, 0, 0, 0)},
      {"12/31/2025 12:15:00 PM", DateTime(2025, 12, 31, 12, 15, 0)},
      {"", std::nullopt},
      {"yesterday", std::nullopt},
      {"2025-02-29T10:00:00", std::nullopt},
      {"2026-13-01T10:00:00", std::nullopt},
      {"2026-03-10T24:00:00", std::nullopt},
      {"2026-03-10T13:00:00Z", std::nullopt},
      {"2026-03-10T13:00:00.", std::nullopt},
      {"2026-3-10T13:00:00", std::nullopt},
      {"10.03.2026 13:00:00", std::nullopt},
      {"10/03/2026 13:00", std::nullopt},
      {"3/9/2026 13:30:00 PM", std::nullopt},
      {"3/9/2026 0:30:00 AM", std::nullopt},
      {"3/9/2026 5:30:00 pm", std::nullopt},
      {"31/12/2025 10:00:00", std::nullopt},
  };
  for (const Row& row : rows) EXPECT_EQ(DateTimeText::Parse(row.text), row.value) << row.text;
}

TEST_F(TextRecordsTest, LocalDataStringNamesTheKeysOfOtherParts) {
  EXPECT_EQ(LocalDataString::GetString(StringIndex::OCCTokenCount), "OCC_TokenCount");
  EXPECT_EQ(LocalDataString::GetString(StringIndex::OCCDungeonOpenCount), "OCC_DungeonOpenCount");
  EXPECT_EQ(LocalDataString::GetString(StringIndex::OCCMidRewardFailedCount), "OCC_MidRewardFailedCount");
  EXPECT_EQ(LocalDataString::GetString(StringIndex::IsDecreasingLife), "IsDecreasingLife");
  EXPECT_EQ(LocalDataString::GetString(StringIndex::LastResetQuestCountTime), "LastResetQuestCountTime");
  // The indexes run from 0 to 26, so 27 below is the first one past the end. A key added to the
  // table changes both numbers.
  EXPECT_EQ(LocalDataString::Table().size(), 27u);
  EXPECT_THROW(LocalDataString::GetString(static_cast<StringIndex>(27)), std::out_of_range);
}

// --- starter pack window

using StartPackDataTest = ProfileTest;

TEST_F(StartPackDataTest, WindowOfThisBuildIsClosedOnceRecorded) {
  StartPackData pack;
  pack.Init();
  EXPECT_TRUE(pack.IsOpenStartPackTime());  // never opened
  EXPECT_TRUE(pack.IsFirstOpen());
  pack.FirstOpen();
  EXPECT_FALSE(pack.IsOpenStartPackTime());  // 0 minutes open, never again
  EXPECT_FALSE(pack.IsFirstOpen());
  pack.Tick();
  EXPECT_EQ(pack.RemainTime, 0);

  pack.Clear();
  ReloadStoreFromDisk();
  // The opening is stored in universal time, and it is still on disk after Clear.
  EXPECT_EQ(Prefs::GetString(StartPackData::OPEN_STARTPACK_UTCTIME), "2026-03-10T12:00:00");
  EXPECT_EQ(Prefs::GetInt(StartPackData::OPEN_STARTPACK_BUYABLED), 1);
}

TEST_F(StartPackDataTest, WindowCountsDownAndReopensAfterTheDelay) {
  // Both settings are in minutes, while RemainTime is in seconds.
  StartPackData::StarterPackDurationTime = 60;
  StartPackData::StarterPackNextTime = 30;
  Prefs::SetString(StartPackData::OPEN_STARTPACK_UTCTIME, "2026-03-10T11:50:00");  // universal time
  StartPackData pack;
  pack.Init();
  EXPECT_TRUE(pack.IsOpenStartPackTime());
  // Opened at 11:50 for 60 minutes, with the clock at 12:00: 3600 - 600 = 3000 s are left.
  EXPECT_DOUBLE_EQ(pack.RemainTime, 3000);

  engine::Clock::Advance(2000);
  // One tick after 2000 s takes off all 2000, so the time left follows the clock and not the
  // number of ticks.
  pack.Tick();
  EXPECT_DOUBLE_EQ(pack.RemainTime, 1000);

  engine::Clock::Advance(1000);  // the window has ended
  EXPECT_FALSE(pack.IsOpenStartPackTime());
  pack.Tick();
  EXPECT_EQ(pack.RemainTime, 0);

  // The delay runs from the end of the window at 12:50, so 30 minutes and a second later is
  // 13:20:01.
  engine::Clock::Advance(30 * 60 + 1);  // past the delay: open for good
  EXPECT_TRUE(pack.IsOpenStartPackTime());
  EXPECT_TRUE(pack.IsFirstOpen());
  pack.Tick();
  // Once reopened, the tick reports a time below zero, where during the delay it reported 0; code
  // reading RemainTime must expect both.
  EXPECT_LT(pack.RemainTime, 0);
}

// --- offer ladder

TEST_F(ProfileTest, OfferDataLoadsItsThreeNumbers) {
  struct Row {
    const char* stored;
    int32_t id, level, purchase;
  };
  // The text is id, level and purchase mark, parted by underscores. If one of the three is missing
  // or no number, all fall back together: "2_40_" loses its 2 and 40 as well. The last underscore
  // may be absent, and a fourth field is ignored.
  for (const Row& row : {Row{nullptr, 0, -1, -1}, Row{"", 0, -1, -1}, Row{"1_150_1_", 1, 150, 1},
                         Row{"2_40_-1_", 2, 40, -1}, Row{"2_40_-1", 2, 40, -1}, Row{"2_40_", 0, -1, -1},
                         Row{"2_x_1_", 0, -1, -1}, Row{"2_40_1_7_", 2, 40, 1}}) {
    if (row.stored != nullptr) {
      Prefs::SetString(OfferData::OFFERDATA, row.stored);
    } else {
      // The rows share one store, so an absent record has to be deleted or the previous row's text
      // would be read.
      Prefs::DeleteKey(OfferData::OFFERDATA);
    }
    OfferData offer;
    // A value no row expects, so that an id of 0 shows Init has reset the field.
    offer.PurchaseOfferId = 9;
    offer.Init();
    const char* name = row.stored != nullptr ? row.stored : "(absent)";
    EXPECT_EQ(offer.PurchaseOfferId, row.id) << name;
    EXPECT_EQ(offer.LevelOfferAppear, row.level) << name;
    EXPECT_EQ(offer.IsPurchase, row.purchase) << name;
  }
}

TEST_F(ProfileTest, OfferDataStepsThroughTheLadderAndSavesEachStep) {
  struct Row {
    const char* stored;  // nullptr: absent
    int32_t level;
    const char* saved;
    // NextId() asked after the step: the id plus one, held at 3, whatever the purchase mark.
    // "2_60_-1_" gives 3, although SetOffer would offer 2 again until it is bought.
    int32_t next;
  };
  const Row rows[] = {
      {"1_150_1_", 180, "2_180_1_", 3},   // after a bought offer, the next one
      {"3_150_1_", 180, "3_180_1_", 3},   // never past the last
      {nullptr, 60, "2_60_-1_", 3},       // the first, below level 100
      {nullptr, 100, "1_100_-1_", 2},     // the first, from level 100
      {"2_40_-1_", 80, "2_80_-1_", 3},    // not bought: the same offer again
  };
  for (const Row& row : rows) {
    const char* name = row.stored != nullptr ? row.stored : "(absent)";
    if (row.stored != nullptr) {
      Prefs::SetString(OfferData::OFFERDATA, row.stored);
    } else {
      Prefs::DeleteKey(OfferData::OFFERDATA);
    }
    OfferData offer;
    offer.Init();
    offer.SetOffer(row.level);
    Prefs::ResetForTests();  // read back what the disk holds
    EXPECT_EQ(Prefs::GetString(OfferData::OFFERDATA), row.saved) << name;
    EXPECT_EQ(offer.NextId(), row.next) << name;
  }
  // A purchase mark is kept in memory until the next save; a cheat saves at once.
  OfferData offer;
  // This reads "2_80_-1_", saved by the last row above, so the order of the rows matters here.
  offer.Init();
  offer.SetBuyOffer(1);
  Prefs::ResetForTests();
  EXPECT_EQ(Prefs::GetString(OfferData::OFFERDATA), "2_80_-1_");
  offer.CheatOffer(3);
  Prefs::ResetForTests();
  // The cheat changes the id and writes the whole record, so the mark set in memory earlier
  // reaches the disk with it.
  EXPECT_EQ(Prefs::GetString(OfferData::OFFERDATA), "3_80_1_");
}

TEST_F(ProfileTest, AnOfferIsDueOnlyWithTheServersSwitchAndAfterItsLevelTerm) {
  struct Row {
    bool switchOn;
    int32_t appeared, purchase, level;
    bool due;
  };
  // With no offer shown yet (-1) one is due at once. After a bought offer the term is 20 levels,
  // 40 + 20 = 60; after one not bought it is 30, 40 + 30 = 70. The term's last level already
  // counts.
  const Row rows[] = {
      {false, -1, -1, 200, false}, {true, -1, -1, 1, true},   {true, 40, 1, 59, false},
      {true, 40, 1, 60, true},     {true, 40, -1, 69, false}, {true, 40, -1, 70, true},
  };
  for (const Row& row : rows) {
    ServerDataTable::Instance()->SpecialOfferView = row.switchOn;
    OfferData offer;
    offer.LevelOfferAppear = row.appeared;
    offer.IsPurchase = row.purchase;
    EXPECT_EQ(offer.IsActiveOffer(row.level), row.due) << row.switchOn << " " << row.appeared << " " << row.purchase
                                                       << " " << row.level;
  }
}

// --- season periods

TEST_F(ProfileTest, SeasonPeriodsFollowTheLocalCalendar) {
  struct Row {
    DateTime local;
    SeasonSpinEvent event;
  };
  // Each period is tried at its first and last second and just outside: the start belongs to it,
  // the midnight that ends it does not.
  const Row rows[] = {
      {DateTime(2026, 11, 26, 23, 59, 59), SeasonSpinEvent::None},
      {DateTime(2026, 11, 27, 0, 0, 0), SeasonSpinEvent::BlackFriday},
      {DateTime(2026, 12, 4, 23, 59, 59), SeasonSpinEvent::BlackFriday},
      {DateTime(2026, 12, 5, 0, 0, 0), SeasonSpinEvent::None},
      {DateTime(2026, 12, 21, 0, 0, 0), SeasonSpinEvent::Christmas},
      {DateTime(2026, 12, 29, 23, 59, 59), SeasonSpinEvent::Christmas},
      {DateTime(2026, 12, 30, 0, 0, 0), SeasonSpinEvent::None},
      {DateTime(2027, 2, 11, 23, 59, 59), SeasonSpinEvent::None},
      {DateTime(2027, 2, 12, 0, 0, 0), SeasonSpinEvent::Valentine},
      {DateTime(2027, 2, 21, 23, 59, 59), SeasonSpinEvent::Valentine},
      {DateTime(2027, 2, 22, 0, 0, 0), SeasonSpinEvent::None},
  };
  // Midnight local on 27 November is 23:00 universal on the 26th, so a period judged by universal
  // time would fail these rows.
  for (const Row& row : rows) {
    // Local time is an hour ahead of the universal reading the clock stands at.
    engine::Clock::SetFixed(row.local.AddSeconds(-static_cast<double>(kUtcOffset)), kUtcOffset);
    EXPECT_EQ(SeasonSpinEventData::GetCurrentEvent(), row.event) << DateTimeText::Format(row.local);
  }
  engine::Clock::SetFixed(DateTime(2026, 12, 1, 10, 0, 0), 0);
  // The period is taken in the current year, even when it has passed: asked in December 2026,
  // Valentine starts in February 2026, not 2027.
  EXPECT_EQ(SeasonSpinEventData::GetPeriodStartDateTime(SeasonSpinEvent::Valentine), DateTime(2026, 2, 12));
  EXPECT_EQ(SeasonSpinEventData::GetPeriodEndDateTime(SeasonSpinEvent::BlackFriday), DateTime(2026, 12, 5));
  // None has no period of its own; its end is the present moment, which leaves no time remaining.
  EXPECT_EQ(SeasonSpinEventData::GetPeriodEndDateTime(SeasonSpinEvent::None), engine::Clock::Now());
}

}  // namespace
