/*
 * Checks the Utils helpers against fixed expected values: the side and footprint tables, number
 * and time text, timestamps, JSON to dictionary or form, and packed text files. Each test stands
 * alone and calls the static functions directly, mostly by looping over rows of input and expected
 * output. The number group separator and the resources root outlive a single call, so the tests
 * that change them set them back at their end.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/RescueGingerManSize.h"
#include "foundation/Side.h"
#include "engine/DateTime.h"
#include "engine/Resources.h"
#include "engine/StoreTestSupport.h"
#include "foundation/Utils.h"

using engine::DateTime;
using engine::DateTimeKind;

namespace {

// Makes a Side from any integer, so the table can also hold values that no enumerator names.
Side S(int v) { return static_cast<Side>(v); }

}  // namespace

TEST(UtilsSideTest, TablesMatchEverySide) {
  struct Row {
    Side side;
    int x, y;
    Side mirror, horizontal, vertical;
    bool diagonal;
  };
  // The last two rows lie just outside the range 0 to 8 and must give the same results as Null: no
  // offset, no mirror, no parts.
  const std::vector<Row> rows = {
      {Side::Null, 0, 0, Side::Null, Side::Null, Side::Null, false},
      {Side::Top, 0, 1, Side::Bottom, Side::Null, Side::Top, false},
      {Side::Bottom, 0, -1, Side::Top, Side::Null, Side::Bottom, false},
      {Side::Right, 1, 0, Side::Left, Side::Right, Side::Null, false},
      {Side::Left, -1, 0, Side::Right, Side::Left, Side::Null, false},
      {Side::TopRight, 1, 1, Side::BottomLeft, Side::Right, Side::Top, true},
      {Side::TopLeft, -1, 1, Side::BottomRight, Side::Left, Side::Top, true},
      {Side::BottomRight, 1, -1, Side::TopLeft, Side::Right, Side::Bottom, true},
      {Side::BottomLeft, -1, -1, Side::TopRight, Side::Left, Side::Bottom, true},
      {S(9), 0, 0, Side::Null, Side::Null, Side::Null, false},
      {S(-1), 0, 0, Side::Null, Side::Null, Side::Null, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(static_cast<int>(r.side));
    EXPECT_EQ(Utils::SideOffsetX(r.side), r.x);
    EXPECT_EQ(Utils::SideOffsetY(r.side), r.y);
    EXPECT_EQ(Utils::MirrorSide(r.side), r.mirror);
    EXPECT_EQ(Utils::SideHorizontal(r.side), r.horizontal);
    EXPECT_EQ(Utils::SideVertical(r.side), r.vertical);
    EXPECT_EQ(Utils::IsDiagonalSide(r.side), r.diagonal);
    // Mirroring twice returns the start only for 0 to 8. S(9) mirrors to Null, and Null mirrors to
    // Null, so the round trip would end at Null and not at 9.
    if (static_cast<int>(r.side) >= 0 && static_cast<int>(r.side) <= 8) {
      EXPECT_EQ(Utils::MirrorSide(Utils::MirrorSide(r.side)), r.side);
      // The mirror is the opposite step.
      EXPECT_EQ(Utils::SideOffsetX(Utils::MirrorSide(r.side)), -r.x);
      EXPECT_EQ(Utils::SideOffsetY(Utils::MirrorSide(r.side)), -r.y);
    }
  }
  // The loop above looks sides up by value and would not notice a changed array order. These two
  // lines fix it, since code that walks allSides by index depends on it.
  EXPECT_EQ(Utils::allSides[4], Side::TopLeft);  // TopLeft comes before TopRight
  EXPECT_EQ(Utils::allSides[5], Side::TopRight);
}

TEST(UtilsRescueSizeTest, FootprintsByNameAndTheirCells) {
  struct Row {
    RescueGingerManSize size;
    int width, height;
  };
  const std::vector<Row> rows = {
      {RescueGingerManSize::Size1x2, 1, 2}, {RescueGingerManSize::Size2x1, 2, 1},
      {RescueGingerManSize::Size2x4, 2, 4}, {RescueGingerManSize::Size4x2, 4, 2},
      {RescueGingerManSize::Size3x6, 3, 6}, {RescueGingerManSize::Size6x3, 6, 3},
      {RescueGingerManSize::Size4x8, 4, 8}, {RescueGingerManSize::Size8x4, 8, 4},
  };
  // Checks both directions, so a size whose width and height were swapped fails: Size2x4 must give
  // 2 and 4, and (2, 4) must give Size2x4 back, not Size4x2.
  for (const Row& r : rows) {
    EXPECT_EQ(Utils::GetRescueGingerManSizeWidth(r.size), r.width);
    EXPECT_EQ(Utils::GetRescueGingerManSizeHeight(r.size), r.height);
    EXPECT_EQ(Utils::GetRescueGingerManSize(r.width, r.height), r.size);
  }
  EXPECT_EQ(Utils::GetRescueGingerManSize(3, 3), RescueGingerManSize::Null);
  EXPECT_EQ(Utils::GetRescueGingerManSize(0, 0), RescueGingerManSize::Null);
  EXPECT_EQ(Utils::GetRescueGingerManSize(-2, 4), RescueGingerManSize::Null);
  // Values without a footprint measure 0 by 0, and (0, 0) looks up as Null above, so the two
  // directions agree here too.
  for (int outside : {0, 9, -1}) {
    EXPECT_EQ(Utils::GetRescueGingerManSizeWidth(static_cast<RescueGingerManSize>(outside)), 0);
    EXPECT_EQ(Utils::GetRescueGingerManSizeHeight(static_cast<RescueGingerManSize>(outside)), 0);
  }
}

TEST(UtilsNumberTextTest, CurrencyGroupsThousandsWithoutDecimals) {
  EXPECT_EQ(Utils::GetCurrencyNumberString(1234567), "1,234,567");
  EXPECT_EQ(Utils::GetCurrencyNumberString(0), "0");
  EXPECT_EQ(Utils::GetCurrencyNumberString(999), "999");
  EXPECT_EQ(Utils::GetCurrencyNumberString(1000), "1,000");
  EXPECT_EQ(Utils::GetCurrencyNumberString(-1234), "-1,234");
  // The magnitude 2,147,483,648 does not fit in int32_t, so negating the value in 32 bits before
  // grouping would overflow.
  EXPECT_EQ(Utils::GetCurrencyNumberString(std::numeric_limits<int32_t>::min()), "-2,147,483,648");
  // Must not pass through a signed 32-bit type, where this value would turn into -1.
  EXPECT_EQ(Utils::GetCurrencyNumberString(std::numeric_limits<uint32_t>::max()), "4,294,967,295");
  EXPECT_EQ(Utils::GetCurrencyNumberString(int64_t{-9'000'000'000}), "-9,000,000,000");

  struct Float {
    double value;
    const char* text;
  };
  // Halves round away from zero: 2.5 gives 3, where rounding to even would give 2. Rounding comes
  // before grouping, as 999.5 gains a digit and needs a separator. A value that rounds to zero,
  // such as -0.4, loses its minus sign.
  for (const Float& f : std::vector<Float>{{1234.4, "1,234"},
                                           {1234.5, "1,235"},
                                           {2.5, "3"},
                                           {-2.5, "-3"},
                                           {-0.4, "0"},
                                           {999.5, "1,000"},
                                           {1e15, "1,000,000,000,000,000"}}) {
    EXPECT_EQ(Utils::GetCurrencyNumberString(f.value), f.text) << f.value;
  }

  // The no-break space takes two bytes in UTF-8, so the separator has to be handled as a string
  // and not as one char.
  Utils::SetNumberGroupSeparator("\u00a0");
  EXPECT_EQ(Utils::GetCurrencyNumberString(1234567), "1\u00a0234\u00a0567");
  // The separator stays set for the whole process; left changed, it would alter the text of later
  // currency checks.
  Utils::SetNumberGroupSeparator(",");
}

TEST(UtilsNumberTextTest, TimeFormatByRange) {
  struct Case {
    int seconds;
    const char* text;
  };
  // The values sit on both sides of each change of format: hours appear at 3600 and days at 86400.
  // 90061 is 86400 + 3600 + 60 + 1, one of each unit. The day count is not padded.
  for (const Case& c : std::vector<Case>{{0, "00:00"},
                                         {59, "00:59"},
                                         {3599, "59:59"},
                                         {3600, "01:00:00"},
                                         {86399, "23:59:59"},
                                         {86400, "1d:00:00:00"},
                                         {90061, "1d:01:01:01"},
                                         {12 * 86400 + 5, "12d:00:00:05"}}) {
    EXPECT_EQ(Utils::GetTimeFormat(c.seconds), c.text) << c.seconds;
  }
}

TEST(UtilsNumberTextTest, ReplaceAtCountsUtf16Units) {
  // An index equal to the length is already out of range: nothing is appended and the text comes
  // back unchanged.
  EXPECT_EQ(Utils::StringReplaceAt("abc", 3, 'x'), "abc");
  EXPECT_EQ(Utils::StringReplaceAt("abc", 9, 'x'), "abc");
  EXPECT_EQ(Utils::StringReplaceAt("abc", -1, 'x'), "abc");
  EXPECT_EQ(Utils::StringReplaceAt("abc", 1, 'x'), "axc");
  // The accented letter is two bytes but one UTF-16 unit, so index 1 covers all of it and the
  // result is a byte shorter.
  EXPECT_EQ(Utils::StringReplaceAt("h\u00e9llo", 1, 'e'), "hello");
  EXPECT_EQ(Utils::StringReplaceAt("ab", 0, u'\u00e9'), "\u00e9b");
  // An emoji is two units: index 3 is the "b" after it.
  EXPECT_EQ(Utils::StringReplaceAt("a\U0001F600b", 3, 'x'), "a\U0001F600x");
  // Index 1 hits the first half of the emoji's surrogate pair. The second half is left alone,
  // cannot be written as UTF-8, and comes out as the replacement character.
  EXPECT_EQ(Utils::StringReplaceAt("a\U0001F600b", 1, 'x'), "ax\uFFFDb");
}

TEST(UtilsTimestampTest, SecondsSinceEpochOfTheReadingAsGiven) {
  EXPECT_EQ(Utils::Epoch.Kind(), DateTimeKind::Utc);
  EXPECT_EQ(Utils::ConvertToTimestamp(Utils::Epoch), 0);
  // No zone conversion: a local reading counts as if it were universal.
  EXPECT_EQ(Utils::ConvertToTimestamp(DateTime(2020, 1, 1, 0, 0, 0, DateTimeKind::Local)), 1577836800);
  EXPECT_EQ(Utils::ConvertToTimestamp(DateTime(2020, 1, 1, 0, 0, 0, DateTimeKind::Utc)), 1577836800);
  EXPECT_EQ(Utils::ConvertToTimestamp(DateTime(1969, 12, 31, 23, 59, 59)), -1);
  EXPECT_EQ(Utils::ConvertToTimestamp(Utils::Epoch.AddSeconds(1.9)), 1);
  // Rounding down would give -2 here.
  EXPECT_EQ(Utils::ConvertToTimestamp(Utils::Epoch.AddSeconds(-1.9)), -1);  // toward zero
  // The year 2200 is over 7 billion seconds after the epoch, so the result stops at the 32-bit
  // maximum and does not wrap.
  EXPECT_EQ(Utils::ConvertToTimestamp(DateTime(2200, 1, 1)), std::numeric_limits<int32_t>::max());
  EXPECT_FLOAT_EQ(Utils::ConvertToTimestampDouble(Utils::Epoch.AddSeconds(1.5)), 1.5f);

  const DateTime back = Utils::UnixTimeStampToDateTime(1577836800.25);
  EXPECT_EQ(back.Kind(), DateTimeKind::Utc);
  // A quarter second is exact in binary, so the fraction can be compared for equality.
  EXPECT_EQ(back, DateTime(2020, 1, 1).AddSeconds(0.25));
  EXPECT_EQ(Utils::ConvertToTimestamp(Utils::UnixTimeStampToDateTime(-86400)), -86400);
}

TEST(UtilsJsonTest, DictKeepsTheTextOrderAndFormSkipsNulls) {
  // "b" stands before "a" on purpose: a container that sorts its keys would swap them. The null
  // under "a" keeps its key here, while the form below drops it.
  const Utils::JsonDict dict = Utils::JsonToDict(R"({"b":1,"a":null,"c":"x","d":true,"e":1.5,"f":[1,2],"g":-3})");
  std::vector<std::string> keys;
  for (const auto& [k, v] : dict) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"b", "a", "c", "d", "e", "f", "g"}));

  const platform::WebForm form =
      Utils::JsonToWWWForm(R"({"b":1,"a":null,"c":"x","d":true,"e":1.5,"f":[1,2],"g":-3})");
  using Field = platform::WebForm::Field;
  // Booleans are written with a capital, "True", and a nested array goes in as its compact JSON
  // text.
  EXPECT_EQ(form.Fields(), (std::vector<Field>{
                               {"b", "1"}, {"c", "x"}, {"d", "True"}, {"e", "1.5"}, {"f", "[1,2]"}, {"g", "-3"}}));
}

TEST(UtilsJsonTest, FormWithoutFieldsGetsTheNullPostMarker) {
  using Field = platform::WebForm::Field;
  // An empty object, an object of nulls only and text that does not parse all end in this same
  // single field, so the form is never empty in these cases.
  const std::vector<Field> marker{{"this post is null", "0"}};
  EXPECT_EQ(Utils::JsonToWWWForm("{}").Fields(), marker);
  EXPECT_EQ(Utils::JsonToWWWForm(R"({"a":null})").Fields(), marker);
  EXPECT_EQ(Utils::JsonToWWWForm("not json").Fields(), marker);
  EXPECT_TRUE(Utils::JsonToDict("[1,2]").empty());
}

TEST(UtilsResourcesTest, PackedTextOrEmpty) {
  storetest::TempFolder assets;
  // The file starts with a UTF-8 byte order mark, which must not reach the caller, or the first
  // key would not match. The lookup below names the file without ".txt".
  assets.Write("Table/Sheet.txt", "\xEF\xBB\xBFkey=value");
  engine::Resources::SetRoot(assets.Path().string());
  EXPECT_EQ(Utils::GetResourcesStringFile("Table/Sheet"), "key=value");
  EXPECT_EQ(Utils::GetResourcesStringFile("Table/Missing"), "");
  // A path that climbs out of the root gives the same empty text as a missing file.
  EXPECT_EQ(Utils::GetResourcesStringFile("../outside"), "");
  // The root is shared state too; clearing it stops later lookups from pointing at this test's
  // temporary folder.
  engine::Resources::SetRoot("");
}
