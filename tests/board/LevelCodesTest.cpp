/*
 * Checks the short text codes that level rows are made of: numbers and lists first, then block,
 * chip, goal and special-drop codes, read into enum values and written back. The tests need no
 * catalogue or board; they call static functions and walk tables of cases, printing the code that
 * failed. Bad codes end in one of two ways: an unknown code reads as kind 0, None or Null, while a
 * known block family with a missing or out-of-range part throws LevelDataError.
 */
#include <gtest/gtest.h>

#include <string>

#include "level/BoardCodeTable.h"
#include "level/LevelDataError.h"
#include "level/LevelText.h"
#include "level/MapData.h"
#include "level/MapDataCollectBlock.h"
#include "editor/MapToolGeneratorSpecialMenu.h"

namespace {

// Turns an enum value into a plain number, so that the tables can list kinds as numbers and a
// failure prints them.
template <typename E>
int V(E e) { return static_cast<int>(e); }

// ToInt takes the whole text or nothing: a space, a stray letter or a value past 32 bits gives 0,
// not the digits read so far. 2147483647 still reads, 2147483648 gives 0, so a caller can't tell a
// bad number from a real 0.
TEST(LevelText, LenientNumbers) {
  struct Case { const char* text; int value; };
  const Case cases[] = {
      {"12", 12},   {"-3", -3},  {"+7", 7},   {"007", 7}, {"", 0},     {"-", 0},
      {" 5", 0},    {"5 ", 0},   {"1a", 0},   {"0x10", 0}, {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1}, {"2147483648", 0}, {"99999999999999999999", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(LevelText::ToInt(c.text), c.value) << "'" << c.text << "'";
  // Empty pieces are kept: an empty text is one empty piece, and the comma at the end of "a,,b,"
  // adds a fourth. A trailing comma therefore counts as one more cell or goal.
  EXPECT_EQ(LevelText::Split("", ','), (std::vector<std::string>{""}));
  EXPECT_EQ(LevelText::Split("a,,b,", ','), (std::vector<std::string>{"a", "", "b", ""}));
  EXPECT_EQ(LevelText::From("abc", 5), "");
}

// The reader forgives extra parts: O1.7 reads as O1, and O8.H1.Z9 falls back to 21, the kind of
// O8.H1 alone.
TEST(LevelCodes, BlockTypeFromString) {
  struct Case { const char* code; int kind; };
  const Case cases[] = {
      {"O8.H2.B3", 34}, {"O8.G1.T1", 42}, {"O8.H1.T1", 48}, {"O11.2.H3", 56}, {"O13.0", 69},
      {"O2.3", 11},     {"O99", 0},       {"O1", 1},        {"O1.7", 1},      {"O4", 16},
      {"O5", 15},       {"O6", 18},       {"O7", 17},       {"O9", 36},       {"O10", 39},
      {"O12", 40},      {"O3.1", 3},      {"O3.6", 8},      {"O8.H1", 21},    {"O8.X3", 23},
      {"O8.H2.C1", 25}, {"O8.H3.B1", 29}, {"O8.H1.B2", 30}, {"O8.S3.T1", 47}, {"O8.B2.T1x", 49},
      {"O8.H1.Z9", 21}, {"O8.H1.B1.B1", 21}, {"O13.6", 75}, {"N3", 0},        {"", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(V(MapData::GetBlockTypeFromString(c.code)), c.kind) << c.code;
  }
  // Every code the writer produces reads back to its kind.
  for (int kind = 0; kind <= 75; ++kind) {
    const std::string code = MapData::GetBlockJsonFormat(static_cast<IBlockType>(kind));
    // A kind without a code of its own gives an empty text, which would read back as 0, so it is
    // left out of the round trip.
    if (!code.empty()) {
      EXPECT_EQ(V(MapData::GetBlockTypeFromString(code)), kind) << code;
    }
  }
}

// The lowest allowed number depends on the family: O2.0 is refused, but O13 starts at 0 and
// refuses only from -1 down and 7 up. The message must also hold the whole code, so that a
// designer can find it in the row.
TEST(LevelCodes, MalformedBlockCodesAreErrors) {
  struct Case { const char* code; const char* mentions; };
  const Case cases[] = {
      {"O2", "part 2 is missing"}, {"O2.x", "no number"},  {"O2.4", "not in 1..3"}, {"O2.0", "not in 1..3"},
      {"O3.7", "not in 1..6"},     {"O13.7", "not in 0..6"}, {"O13.-1", "not in 0..6"},
      {"O11.1", "part 3 is missing"}, {"O11.7.H1", "not in 1..6"}, {"O11.1.H", "no number"},
      {"O11.1.H4", "not in 1..3"}, {"O8", "part 2 is missing"}, {"O8.H", "no number"}, {"O8.H4.B1", "not in 1..3"},
  };
  for (const Case& c : cases) {
    try {
      MapData::GetBlockTypeFromString(c.code);
      ADD_FAILURE() << c.code << " was accepted";
    } catch (const LevelDataError& e) {
      EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << c.code << ": " << e.what();
      EXPECT_NE(std::string(e.what()).find(c.code), std::string::npos) << e.what();
    }
  }
}

TEST(LevelCodes, BlockLayers) {
  for (int kind = 0; kind <= 75; ++kind) {
    const auto k = static_cast<IBlockType>(kind);
    // Kinds 1 and 37 take the chip's place, so layer 2 and IsBlockTypeIncludingChip must name the
    // same two. Kinds 69 to 75 are the codes O13.0 to O13.6.
    const bool overChip = kind == 1 || kind == 37;
    EXPECT_EQ(MapData::GetBlockLayerNo(k), overChip ? 2 : 1) << kind;
    EXPECT_EQ(MapData::IsBlockTypeIncludingChip(k), overChip) << kind;
    EXPECT_EQ(MapData::IsNumberChocolate(k), kind >= 69) << kind;
  }
}

// Kind and colour are read apart from each other: N7 and N3D are no chip, yet give colours 7 and
// 3. A colour means something only once the kind is known to be valid.
TEST(LevelCodes, ChipCodes) {
  struct Case { const char* code; ChipType kind; int colour; };
  const Case cases[] = {
      {"N1", ChipType::SimpleChip, 1},  {"N6", ChipType::SimpleChip, 6},   {"N3B", ChipType::SimpleBomb, 3},
      {"N2H", ChipType::HBomb, 2},      {"N5V", ChipType::VBomb, 5},       {"N0D", ChipType::BringDown, 0},
      {"N0W", ChipType::RainbowBomb, 0}, {"N0L", ChipType::CandyChip, 0},   {"N0R", ChipType::ChamelonChip, 0},
      {"N0O", ChipType::OreoCracker, 0}, {"E", ChipType::Empty, 0},        {"N0", ChipType::None, 0},
      {"0", ChipType::None, 0},         {"N7", ChipType::None, 7},         {"N0B", ChipType::None, 0},
      {"N3D", ChipType::None, 3},       {"NX", ChipType::None, 0},         {"N", ChipType::None, 0},
      {"", ChipType::None, 0},          {"R", ChipType::None, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MapData::GetChipTypeFromString(c.code), c.kind) << c.code;
    EXPECT_EQ(MapData::GetChipColorFromString(c.code), c.colour) << c.code;
  }
}

// Kinds without a colour write 0 whatever colour is passed, so BringDown with 4 gives N0D.
// CrossBomb, MouseChip and NumberChocolate have no letter here and come out as a plain chip, so
// their kind is lost on reading back.
TEST(LevelCodes, ChipJsonFormat) {
  struct Case { ChipType kind; int colour; const char* code; };
  const Case cases[] = {
      {ChipType::BringDown, 4, "N0D"},   {ChipType::HBomb, 4, "N4H"},      {ChipType::SimpleChip, 0, "N0"},
      {ChipType::SimpleChip, 3, "N3"},   {ChipType::SimpleBomb, 2, "N2B"}, {ChipType::VBomb, 6, "N6V"},
      {ChipType::RainbowBomb, 5, "N0W"}, {ChipType::CandyChip, 1, "N0L"},  {ChipType::ChamelonChip, 2, "N0R"},
      {ChipType::OreoCracker, 3, "N0O"}, {ChipType::Empty, 3, "E"},        {ChipType::None, 3, "0"},
      {ChipType::CrossBomb, 3, "N3"},    {ChipType::MouseChip, 2, "N2"},   {ChipType::NumberChocolate, 1, "N1"},
  };
  for (const Case& c : cases) EXPECT_EQ(MapData::GetChipJsonFormat(c.kind, c.colour), c.code) << V(c.kind);
}

TEST(LevelCodes, PowerupsAndChipKinds) {
  EXPECT_EQ(MapData::GetChipTypeFromPower(Powerup::ColorHBomb), ChipType::HBomb);
  EXPECT_EQ(MapData::GetChipTypeFromPower(Powerup::BringDownObject), ChipType::BringDown);
  EXPECT_EQ(MapData::GetChipTypeFromPower(Powerup::Plus5Move), ChipType::None);
  EXPECT_EQ(MapData::GetChipTypeFromPower(static_cast<Powerup>(14)), ChipType::None);
  EXPECT_EQ(MapData::GetChipTypeFromPower(static_cast<Powerup>(-1)), ChipType::None);
  EXPECT_EQ(MapData::ChipTypeToPowerup(ChipType::ChamelonChip), Powerup::Chameleon);
  EXPECT_EQ(MapData::ChipTypeToPowerup(ChipType::SimpleChip), Powerup::None);
}

// Goal codes have rules of their own: O8 alone is a valid goal, though as a block code it is
// refused for its missing part.
TEST(LevelCodes, GoalCodes) {
  struct Case { const char* code; CollectBlockType type; };
  const Case cases[] = {
      {"N1", CollectBlockType::NormalRed},          {"O4", CollectBlockType::Crow},
      {"O8", CollectBlockType::DiggingCandy},       {"O8.1", CollectBlockType::DiggingTreasure_G1},
      {"O8.2", CollectBlockType::DiggingTreasure_G2}, {"O8.3", CollectBlockType::DiggingTreasure_G3},
      {"O13.4", CollectBlockType::NumberChocolate}, {"xyz", CollectBlockType::Null},
      {"", CollectBlockType::Null},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MapDataCollectBlock::GetCollectBlockTypeFromString(c.code), c.type) << c.code;
  }
  EXPECT_EQ(MapDataCollectBlock("N0D", 3).GetCollectBlockType(), CollectBlockType::BringDown);
  EXPECT_EQ(MapDataCollectBlock("N1", 10).GetJsonFormat(), "N1:10");
  EXPECT_EQ(MapDataCollectBlock("N1", 0).GetJsonFormat(), "");
  EXPECT_EQ(MapDataCollectBlock("", 5).GetJsonFormat(), "");
}

TEST(LevelCodes, SpecialDropCodeList) {
  const auto& names = MapToolGeneratorSpecialMenu::blockListNames;
  // An ASSERT, because the fixed positions below would read past the end of a shorter list.
  ASSERT_EQ(names.size(), 27u);
  EXPECT_EQ(names[0], "N1");
  EXPECT_EQ(names[6], "N1H");
  EXPECT_EQ(names[17], "N6V");
  EXPECT_EQ(names[23], "N6B");
  EXPECT_EQ(names[26], "N0R");
  for (int i = 0; i < 27; ++i) {
    // The lookup must give back the entry's own position, so a code listed twice would fail here
    // too.
    EXPECT_EQ(MapToolGeneratorSpecialMenu::GetGeneratorSpecialBlockIndex(names[static_cast<std::size_t>(i)]), i);
    // Every entry names a chip kind the drop lists can make.
    EXPECT_NE(MapData::GetChipTypeFromString(names[static_cast<std::size_t>(i)]), ChipType::None) << names[static_cast<std::size_t>(i)];
  }
  // Only an exact match counts, with no change of case or trimming. N0D is a valid chip code but
  // not a special drop, so it gives -1 as well.
  for (const char* absent : {"n1", "N1 ", "N0D", "N7", ""}) {
    EXPECT_EQ(MapToolGeneratorSpecialMenu::GetGeneratorSpecialBlockIndex(absent), -1) << absent;
  }
}

}  // namespace
