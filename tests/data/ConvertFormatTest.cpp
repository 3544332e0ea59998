/*
 * Pins the text, time and colour conversions of ConvertFormat with small tables of inputs and
 * exact results. The conversions are static calls, but those that involve the local clock or the
 * current time depend on the engine clock. Those tests therefore fix the clock and its offset from
 * universal time before they convert anything.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "data/ConvertFormat.h"
#include "engine/Clock.h"
#include "engine/DateTime.h"
#include "support/EngineFixture.h"

using engine::Clock;
using engine::DateTime;
using engine::DateTimeKind;

namespace {

class ConvertFormatTest : public EngineTest {};

}  // namespace

TEST_F(ConvertFormatTest, TimeTextsPadEachPartToTwoDigitsAndLeaveTheFirstUnbounded) {
  struct Case {
    int sec;
    std::string ms;
    std::string hms;
  };
  // The first part takes whatever is left over. 3725 seconds are 62 whole minutes and 5 seconds,
  // giving "62:05"; with hours split off first, 3600 goes to the hour and the remaining 125 give
  // "01:02:05".
  const Case cases[] = {
      {0, "00:00", "00:00:00"},
      {125, "02:05", "00:02:05"},
      {3725, "62:05", "01:02:05"},
      {6000, "100:00", "01:40:00"},
      {90061, "1501:01", "25:01:01"},  // more than a day stays in hours
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ConvertFormat::ConvertTimToMS(c.sec), c.ms) << c.sec;
    EXPECT_EQ(ConvertFormat::ConvertTimeToHMS(c.sec), c.hms) << c.sec;
  }
}

TEST_F(ConvertFormatTest, NumbersAreGroupedByThousandsWithNoDecimals) {
  struct Case {
    int64_t number;
    std::string text;
  };
  // 999 and 1000 sit on either side of the first separator, and the minus sign does not count as a
  // digit when grouping.
  const Case cases[] = {{0, "0"}, {999, "999"}, {1000, "1,000"}, {1234567, "1,234,567"}, {-1234567, "-1,234,567"}};
  for (const Case& c : cases) EXPECT_EQ(ConvertFormat::ConvertNumberToCurrency(c.number), c.text) << c.number;
}

TEST_F(ConvertFormatTest, TimestampsCountWholeSecondsFromEpochAndComeBackOnTheLocalClock) {
  EXPECT_EQ(ConvertFormat::Epoch, DateTime(1970, 1, 1));
  EXPECT_EQ(ConvertFormat::Epoch.Kind(), DateTimeKind::Utc);
  // 2024-03-10 01:30:00 is 1710034200; a fraction is cut toward zero on both sides of Epoch.
  EXPECT_EQ(ConvertFormat::ConvertToTimestamp(DateTime(2024, 3, 10, 1, 30, 0)), 1710034200);
  EXPECT_EQ(ConvertFormat::ConvertToTimestamp(DateTime(2024, 3, 10, 1, 30, 0).AddSeconds(0.9)), 1710034200);
  // Rounding down would give -2 here, so this case tells cutting toward zero from flooring, which
  // positive values cannot do.
  EXPECT_EQ(ConvertFormat::ConvertToTimestamp(ConvertFormat::Epoch.AddSeconds(-1.5)), -1);
  // Past 2038 the count does not wrap.
  EXPECT_EQ(ConvertFormat::ConvertToTimestamp(DateTime(2100, 1, 1)), 4102444800);

  // With an offset of zero, local and universal time read the same, so the round trip below holds
  // although the result is marked Local.
  Clock::SetFixed(DateTime(2024, 3, 10), 0);
  const DateTime back = ConvertFormat::UnixTimeStampToDateTime(1710034200);
  EXPECT_EQ(back, DateTime(2024, 3, 10, 1, 30, 0));
  EXPECT_EQ(back.Kind(), DateTimeKind::Local);
  EXPECT_EQ(ConvertFormat::ConvertToTimestamp(back), 1710034200);

  // Nine hours east of Greenwich the same instant reads nine hours later.
  Clock::SetFixed(DateTime(2024, 3, 10), 9 * 3600);
  // The offset is given in seconds and is added to the universal reading: 01:30 plus nine hours is
  // 10:30.
  EXPECT_EQ(ConvertFormat::UnixTimeStampToDateTime(1710034200), DateTime(2024, 3, 10, 10, 30, 0));
}

// The start text must be readable, but its value does not enter the result. An end already past
// gives a negative span, not zero; zero is also the answer when either text cannot be read.
TEST_F(ConvertFormatTest, RemainTimeIsTheEndLessUniversalNowOnlyWhenBothTextsRead) {
  // Universal now is 12:00, so an end of 13:30 leaves 5400 seconds. Measured against the local
  // 21:00 it would be -27000.
  Clock::SetFixed(DateTime(2024, 5, 1, 12, 0, 0), 9 * 3600);  // the local clock must not count
  using Span = ConvertFormat::TimeSpan;
  struct Case {
    std::string start;
    std::string end;
    Span remain;
  };
  // The slashed form is read month first: "05/01/2024" is the first of May, ten seconds ahead of
  // the fixed clock. Read day first, it would lie in January and give a negative span.
  const Case cases[] = {
      {"2024-04-01T00:00:00", "2024-05-01T13:30:00", std::chrono::seconds(5400)},
      {"2024-04-01T00:00:00", "2024-05-01T11:00:00", std::chrono::seconds(-3600)},  // ended
      {"garbage", "2099-01-01T00:00:00", Span::zero()},  // the start has to read
      {"2024-04-01T00:00:00", "", Span::zero()},
      {"2024-04-01T00:00:00", "2024-02-30T00:00:00", Span::zero()},  // no such day
      {"2024-04-01T00:00:00", "05/01/2024 12:00:10", std::chrono::seconds(10)},  // the general culture form
  };
  for (const Case& c : cases)
    EXPECT_EQ(ConvertFormat::GetRemainTime(c.start, c.end).count(), c.remain.count()) << c.start << " " << c.end;
}

// Each channel is divided by 255, so 51 becomes 0.2 and 127.5 becomes 0.5. An explicit alpha of 0
// stays fully transparent and is not mistaken for an omitted one.
TEST_F(ConvertFormatTest, ColoursTakeChannelsOf255AndAreOpaqueWithoutAnAlpha) {
  struct Case {
    engine::Color got;
    engine::Color want;
  };
  const Case cases[] = {
      {ConvertFormat::ConvertColor(255, 0, 51), {1.0f, 0.0f, 0.2f, 1.0f}},
      {ConvertFormat::ConvertColor(255, 0, 51, 0), {1.0f, 0.0f, 0.2f, 0.0f}},
      {ConvertFormat::ConvertColor(127.5f, 255, 0, 127.5f), {0.5f, 1.0f, 0.0f, 0.5f}},
  };
  for (const Case& c : cases) {
    // The comparison allows a few units of float rounding, since a quotient such as 51/255 has no
    // exact binary form.
    EXPECT_FLOAT_EQ(c.got.r, c.want.r);
    EXPECT_FLOAT_EQ(c.got.g, c.want.g);
    EXPECT_FLOAT_EQ(c.got.b, c.want.b);
    EXPECT_FLOAT_EQ(c.got.a, c.want.a);
  }
}
