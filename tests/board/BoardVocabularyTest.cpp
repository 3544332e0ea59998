/*
 * Pins the numbers, text codes and small value types that board data rests on, using tables of
 * expected values and the rules behind them. Enum values are checked first, because the later
 * tests cast plain integers to those enums and would mean something else if a number moved. The
 * code table is then tested in both directions where it has an inverse: kind to code, power-up to
 * chip and back, goal to codes and back. Unknown input is expected to give an empty string, a Null
 * or None value, or no value at all, depending on the lookup. The last tests cover board positions
 * as map keys and integer vector arithmetic. The tests share no state, so their order does not
 * matter.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "level/BoardCodeTable.h"
#include "level/BoardPosition.h"
#include "level/DropDirection.h"
#include "level/GameFailResultReason.h"
#include "level/IntVector2.h"
#include "level/ScoreType.h"
#include "foundation/Side.h"

namespace {

// Turns an enumerator of any enum type into its number, so that values of different enums fit in
// one table and a failure prints a readable integer.
template <typename E>
int V(E e) { return static_cast<int>(e); }

// Values that level data, goal counters and score tables depend on.
TEST(BoardVocabulary, StoredEnumValues) {
  // The name is carried along because all rows go through a single assertion, and without it a
  // failure would not say which enumerator moved.
  struct Case { const char* name; int actual; int expected; };
  const Case cases[] = {
      {"GoalTarget::NotAssign", V(GoalTarget::NotAssign), -1},
      {"GoalTarget::Digging", V(GoalTarget::Digging), 9},
      {"GoalTarget::Max", V(GoalTarget::Max), 11},
      {"CollectBlockType::Null", V(CollectBlockType::Null), -1},
      {"CollectBlockType::PennivaleConnect", V(CollectBlockType::PennivaleConnect), 23},
      {"CollectBlockType::DiggingTreasure_G1", V(CollectBlockType::DiggingTreasure_G1), 26},
      {"CollectBlockType::Max", V(CollectBlockType::Max), 31},
      {"IBlockType::GreenSlimeChild", V(IBlockType::GreenSlimeChild), 37},
      {"IBlockType::Digging_HP1_Treasure_G1", V(IBlockType::Digging_HP1_Treasure_G1), 42},
      {"IBlockType::SpriteDrink_1_HP1", V(IBlockType::SpriteDrink_1_HP1), 51},
      {"IBlockType::NumberChocolate_6", V(IBlockType::NumberChocolate_6), 75},
      {"ChipType::ChamelonChip", V(ChipType::ChamelonChip), 12},
      {"ChipType::Empty", V(ChipType::Empty), 15},
      {"Powerup::Plus5Move", V(Powerup::Plus5Move), 9},
      {"Powerup::OreoCracker", V(Powerup::OreoCracker), 13},
      {"ScoreType::None", V(ScoreType::None), -1},
      {"ScoreType::MixItem5x1to5x1", V(ScoreType::MixItem5x1to5x1), 19},
      {"ScoreType::Max", V(ScoreType::Max), 22},
      {"Side::TopLeft", V(Side::TopLeft), 6},
      {"Side::BottomLeft", V(Side::BottomLeft), 8},
      {"DropDirection::Up", V(DropDirection::Up), 3},
      {"GameFailResultReason::ShuffleLimit", V(GameFailResultReason::ShuffleLimit), 6},
      {"GameFailResultReason::Other", V(GameFailResultReason::Other), 8},
      {"RescueGingerManSize::Size8x4", V(RescueGingerManSize::Size8x4), 8},
  };
  for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.name;
}

// Samples mostly the first and last kind of each family, so a family that starts one too early or
// ends one too late shows up here. The kind is a plain int because the table also holds 76, which
// lies past NumberChocolate_6 at 75.
TEST(BoardCodeTable, BlockCodesByFamily) {
  struct Case { int kind; const char* code; };
  const Case cases[] = {
      {1, "O1"},        {3, "O3.1"},      {8, "O3.6"},      {9, "O2.1"},      {11, "O2.3"},
      {15, "O5"},       {16, "O4"},       {17, "O7"},       {18, "O6"},       {21, "O8.H1"},
      {23, "O8.H3"},    {24, "O8.H1.C1"}, {26, "O8.H3.C1"}, {27, "O8.H1.B1"}, {29, "O8.H3.B1"},
      {30, "O8.H1.B2"}, {32, "O8.H3.B2"}, {33, "O8.H1.B3"}, {35, "O8.H3.B3"}, {36, "O9"},
      {39, "O10"},      {40, "O12"},      {42, "O8.G1.T1"}, {44, "O8.G3.T1"}, {45, "O8.S1.T1"},
      {47, "O8.S3.T1"}, {48, "O8.B1.T1"}, {50, "O8.B3.T1"}, {51, "O11.1.H1"}, {53, "O11.1.H3"},
      {54, "O11.2.H1"}, {56, "O11.2.H3"}, {68, "O11.6.H3"}, {69, "O13.0"},    {75, "O13.6"},
      // Kinds without a code, and one past the last kind.
      {0, ""}, {2, ""}, {12, ""}, {13, ""}, {14, ""}, {19, ""}, {20, ""}, {37, ""}, {38, ""},
      {41, ""}, {76, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BoardCodeTable::BlockCode(static_cast<IBlockType>(c.kind)), c.code) << "kind " << c.kind;
  }
}

// Every numbered family, checked against its own numbering rule.
TEST(BoardCodeTable, BlockCodesFollowFamilyRules) {
  // The lambda takes the bare kind number, so each line below reads as a first number minus one
  // plus n.
  auto code = [](int kind) { return BoardCodeTable::BlockCode(static_cast<IBlockType>(kind)); };
  // Kinds 3 to 8 give O3.1 to O3.6; for example n = 4 asks for kind 6 and expects O3.4.
  for (int n = 1; n <= 6; ++n) EXPECT_EQ(code(2 + n), "O3." + std::to_string(n));
  for (int n = 1; n <= 3; ++n) {
    const std::string h = std::to_string(n);
    EXPECT_EQ(code(8 + n), "O2." + h);
    EXPECT_EQ(code(20 + n), "O8.H" + h);
    // For one n, the digit after H stays the same while the suffix changes with each block of
    // three kinds: with n = 2, kind 22 is O8.H2, 25 is O8.H2.C1 and 28 is O8.H2.B1.
    EXPECT_EQ(code(23 + n), "O8.H" + h + ".C1");
    EXPECT_EQ(code(26 + n), "O8.H" + h + ".B1");
    EXPECT_EQ(code(29 + n), "O8.H" + h + ".B2");
    EXPECT_EQ(code(32 + n), "O8.H" + h + ".B3");
    EXPECT_EQ(code(41 + n), "O8.G" + h + ".T1");
    EXPECT_EQ(code(44 + n), "O8.S" + h + ".T1");
    EXPECT_EQ(code(47 + n), "O8.B" + h + ".T1");
    for (int k = 1; k <= 6; ++k) {
      // Two numbers are packed into one kind, three values of n for each k. With k = 2 and n = 1
      // the kind is 47 + 6 + 1 = 54, code O11.2.H1; k = 6 and n = 3 gives 68, the last kind before
      // the O13 family.
      EXPECT_EQ(code(47 + 3 * k + n), "O11." + std::to_string(k) + ".H" + h);
    }
  }
  // This family counts from zero, so it has seven members, kinds 69 to 75.
  for (int n = 0; n <= 6; ++n) EXPECT_EQ(code(69 + n), "O13." + std::to_string(n));
}

TEST(BoardCodeTable, OnlyJailAndSlimeChildSitOverAChip) {
  for (int kind = 0; kind <= 75; ++kind) {
    // Layer 2 is expected only for kind 1, coded O1, and kind 37, GreenSlimeChild. The second has
    // an empty block code, so the layer cannot be derived from the code text.
    const bool overChip = kind == 1 || kind == 37;
    EXPECT_EQ(BoardCodeTable::BlockLayer(static_cast<IBlockType>(kind)), overChip ? 2 : 1)
        << "kind " << kind;
  }
}

// The colour reaches the code only for the simple chip and the three bombs with a code, as in N4H
// for colour 4. The other N codes write 0 whatever colour is passed, so BringDown with colour 4 is
// N0D. None and Empty have codes of their own, and the kinds at the end of the table have none.
TEST(BoardCodeTable, ChipCodes) {
  struct Case { ChipType kind; int colour; const char* code; };
  const Case cases[] = {
      {ChipType::None, 0, "0"},          {ChipType::SimpleChip, 3, "N3"},
      {ChipType::SimpleBomb, 1, "N1B"},  {ChipType::HBomb, 4, "N4H"},
      {ChipType::VBomb, 6, "N6V"},       {ChipType::BringDown, 4, "N0D"},
      {ChipType::RainbowBomb, 2, "N0W"}, {ChipType::CandyChip, 5, "N0L"},
      {ChipType::ChamelonChip, 1, "N0R"}, {ChipType::OreoCracker, 6, "N0O"},
      {ChipType::Empty, 3, "E"},         {ChipType::CrossBomb, 2, ""},
      {ChipType::DiagonalRBomb, 2, ""},  {ChipType::DiagonalLBomb, 2, ""},
      {ChipType::MouseChip, 2, ""},      {ChipType::NumberChocolate, 2, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BoardCodeTable::ChipCode(c.kind, c.colour), c.code) << "kind " << V(c.kind);
  }
}

TEST(BoardCodeTable, PowerupLettersAndChipKinds) {
  // The letter and the chip kind are separate answers: power 0 has no letter yet still maps to
  // SimpleChip, so an empty letter does not mean that there is no chip.
  struct Case { int power; const char* letter; ChipType chip; };
  const Case cases[] = {
      {0, "", ChipType::SimpleChip},  {1, "B", ChipType::SimpleBomb}, {2, "", ChipType::None},
      {3, "W", ChipType::RainbowBomb}, {4, "H", ChipType::HBomb},      {5, "V", ChipType::VBomb},
      {6, "", ChipType::None},        {7, "", ChipType::None},        {8, "", ChipType::None},
      {9, "", ChipType::None},        {10, "L", ChipType::CandyChip}, {11, "D", ChipType::BringDown},
      {12, "R", ChipType::ChamelonChip}, {13, "O", ChipType::OreoCracker},
      {14, "", ChipType::None},
  };
  for (const Case& c : cases) {
    const auto power = static_cast<Powerup>(c.power);
    EXPECT_EQ(BoardCodeTable::PowerupLetter(power), c.letter) << "power " << c.power;
    EXPECT_EQ(BoardCodeTable::PowerupChip(power), c.chip) << "power " << c.power;
  }
  // A power-up with no chip kind is written as the empty chip code "0".
  for (int power : {2, 6, 7, 8, 9}) {
    EXPECT_EQ(BoardCodeTable::ChipCode(BoardCodeTable::PowerupChip(static_cast<Powerup>(power)), 0), "0");
  }
}

TEST(BoardCodeTable, ChipPowerups) {
  // The position in this array is the ChipType number, so the order of the entries matters. Entry
  // 12, for example, is Chameleon because ChamelonChip is 12.
  const Powerup expected[] = {
      Powerup::None,       Powerup::None,       Powerup::BringDownObject, Powerup::SimpleBomb,
      Powerup::RainbowBomb, Powerup::None,      Powerup::ColorHBomb,      Powerup::ColorVBomb,
      Powerup::None,       Powerup::None,       Powerup::None,            Powerup::CandyChip,
      Powerup::Chameleon,  Powerup::OreoCracker, Powerup::None,           Powerup::None,
  };
  for (int kind = 0; kind <= 15; ++kind) {
    EXPECT_EQ(BoardCodeTable::ChipPowerup(static_cast<ChipType>(kind)), expected[kind]) << "kind " << kind;
  }
  // Every power-up that places a chip comes back from that chip's kind.
  for (int power = 0; power <= 13; ++power) {
    const ChipType chip = BoardCodeTable::PowerupChip(static_cast<Powerup>(power));
    // Power-ups without a chip are skipped because None cannot lead back to them: power 2 gives
    // ChipType::None, and that chip kind maps to Powerup::None.
    if (chip != ChipType::None) {
      EXPECT_EQ(V(BoardCodeTable::ChipPowerup(chip)), power);
    }
  }
}

TEST(BoardCodeTable, GoalCodes) {
  // Several codes can lead to one goal. The number after the dot sometimes selects the goal, as in
  // O8.1 and O8.3, and sometimes does not, as in O2.3, which is still Crunky.
  struct Case { const char* code; CollectBlockType type; };
  const Case cases[] = {
      {"N1", CollectBlockType::NormalRed},        {"N6", CollectBlockType::NormalPurple},
      {"RB", CollectBlockType::RescueGingerMan},  {"N0D", CollectBlockType::BringDown},
      {"B", CollectBlockType::RockCandy},         {"B2", CollectBlockType::RockCandy},
      {"O2", CollectBlockType::Crunky},           {"O2.3", CollectBlockType::Crunky},
      {"O1", CollectBlockType::ChocolateJail},    {"J", CollectBlockType::Jelly},
      {"N0R", CollectBlockType::Chameleon},       {"N0W", CollectBlockType::MakeRainbowChip},
      {"O8", CollectBlockType::DiggingCandy},     {"O8.3", CollectBlockType::DiggingTreasure_G3},
      {"O8.1", CollectBlockType::DiggingTreasure_G1}, {"N0O", CollectBlockType::OreoCracker},
      {"O11", CollectBlockType::CarbonatedDrink}, {"O11.6", CollectBlockType::CarbonatedDrink},
      {"N0P", CollectBlockType::PocketCandy},     {"O13.0", CollectBlockType::NumberChocolate},
      {"O13.6", CollectBlockType::NumberChocolate},
      // Codes that name no goal.
      {"", CollectBlockType::Null},    {"N0", CollectBlockType::Null},   {"N7", CollectBlockType::Null},
      {"n1", CollectBlockType::Null},  {"B3", CollectBlockType::Null},   {"O2.4", CollectBlockType::Null},
      {"O8.4", CollectBlockType::Null}, {"O11.7", CollectBlockType::Null}, {"O3", CollectBlockType::Null},
      {"N1 ", CollectBlockType::Null},
  };
  // The rejected codes sit just outside the valid ones: one number too high, a lower-case letter
  // or a trailing space. The match therefore has to be exact, with no trimming and no case
  // folding.
  for (const Case& c : cases) {
    EXPECT_EQ(BoardCodeTable::CollectTypeOfGoalCode(c.code), c.type) << "code '" << c.code << "'";
  }
}

TEST(BoardCodeTable, GoalCodeListsReadBack) {
  EXPECT_EQ(BoardCodeTable::GoalCodes(CollectBlockType::RockCandy),
            (std::vector<std::string>{"B", "B1", "B2"}));
  EXPECT_EQ(BoardCodeTable::GoalCodes(CollectBlockType::NumberChocolate).size(), 8u);
  // Three kinds of input give an empty list: a real goal without codes, the Null value below the
  // range and the Max value just past it.
  EXPECT_TRUE(BoardCodeTable::GoalCodes(CollectBlockType::PennivaleConnect).empty());
  EXPECT_TRUE(BoardCodeTable::GoalCodes(CollectBlockType::Null).empty());
  EXPECT_TRUE(BoardCodeTable::GoalCodes(CollectBlockType::Max).empty());

  int coded = 0;
  // Null is -1 and Max is 31, so this visits the goals 0 to 30.
  for (int type = 0; type < V(CollectBlockType::Max); ++type) {
    const auto goal = static_cast<CollectBlockType>(type);
    for (const std::string& code : BoardCodeTable::GoalCodes(goal)) {
      // Each listed code must lead back to the goal that lists it, which also means that no two
      // goals can share a code.
      EXPECT_EQ(BoardCodeTable::CollectTypeOfGoalCode(code), goal) << code;
    }
    if (!BoardCodeTable::GoalCodes(goal).empty()) ++coded;
  }
  // There are 31 goals, and one of them has an empty list, which leaves 30. A new goal without
  // codes would pass the loop above but fail here if it moved Max.
  EXPECT_EQ(coded, 30);  // all but the road goal
}

TEST(BoardCodeTable, RescueSizeNames) {
  for (int size = 0; size <= 8; ++size) {
    const auto value = static_cast<RescueGingerManSize>(size);
    EXPECT_EQ(BoardCodeTable::RescueGingerManSizeFromName(BoardCodeTable::RescueGingerManSizeName(value)),
              value);
  }
  EXPECT_EQ(BoardCodeTable::RescueGingerManSizeName(RescueGingerManSize::Size2x4), "Size2x4");
  EXPECT_EQ(BoardCodeTable::RescueGingerManSizeFromName("Size4x2"), RescueGingerManSize::Size4x2);
  EXPECT_EQ(BoardCodeTable::RescueGingerManSizeFromName("Null"), RescueGingerManSize::Null);
  // An unknown name yields no value, which keeps it apart from the name Null, a valid size in its
  // own right. The lower-case spelling on the next line is unknown too.
  EXPECT_EQ(BoardCodeTable::RescueGingerManSizeFromName("Size3x3"), std::nullopt);
  EXPECT_EQ(BoardCodeTable::RescueGingerManSizeFromName("size2x4"), std::nullopt);
}

TEST(BoardCodeTable, GoalTargetNames) {
  EXPECT_EQ(BoardCodeTable::GoalTargetName(GoalTarget::NotAssign), "NotAssign");
  EXPECT_EQ(BoardCodeTable::GoalTargetName(GoalTarget::Score), "Score");
  EXPECT_EQ(BoardCodeTable::GoalTargetName(GoalTarget::CollectCracker), "CollectCracker");
  EXPECT_EQ(BoardCodeTable::GoalTargetName(GoalTarget::Max), "Max");
  // The value -2 lies just below NotAssign, the lowest target checked, and must give an empty
  // name.
  EXPECT_EQ(BoardCodeTable::GoalTargetName(static_cast<GoalTarget>(-2)), "");
}

TEST(BoardPosition, IsAKeyByBothCoordinates) {
  const BoardPosition p(3, 5);
  EXPECT_EQ(p.x, 3);
  EXPECT_EQ(p.y, 5);

  std::unordered_map<BoardPosition, int> hashed;
  hashed[BoardPosition(3, 5)] = 1;
  hashed[BoardPosition(3, 5)] = 2;
  // The swapped pair must be a separate key. The second write to (3, 5) replaces the first, so
  // three writes leave two entries.
  hashed[BoardPosition(5, 3)] = 3;
  EXPECT_EQ(hashed.size(), 2u);
  EXPECT_EQ(hashed.at(BoardPosition(3, 5)), 2);
  EXPECT_EQ(hashed.at(BoardPosition(5, 3)), 3);

  // The same writes again, this time through the ordering, since std::map treats two keys as equal
  // when neither sorts before the other.
  std::map<BoardPosition, int> ordered;
  ordered[BoardPosition(3, 5)] = 1;
  ordered[BoardPosition(3, 5)] = 2;
  ordered[BoardPosition(5, 3)] = 3;
  EXPECT_EQ(ordered.size(), 2u);
  EXPECT_EQ(ordered.at(BoardPosition(3, 5)), 2);
}

TEST(BoardPosition, OrdersLikeTheCellKey) {
  // Cell keys 1, 8, 9, 80; off-board positions stay distinct keys.
  std::map<BoardPosition, int> ordered;
  // The positions are given out of order so that the map has to sort them. (1, 0) and (0, 9) both
  // compute to 9, yet they must remain two entries, so the ordering has to compare the coordinates
  // and not the computed key.
  for (const BoardPosition& p : {BoardPosition(8, 8), BoardPosition(1, 0), BoardPosition(0, 8),
                                 BoardPosition(0, 1), BoardPosition(0, 9)}) {
    ordered[p] = p.x * 9 + p.y;
  }
  std::vector<int> keys;
  for (const auto& [p, key] : ordered) keys.push_back(key);
  // Walking the map yields its keys in ascending order, and the doubled 9 shows that neither of
  // the two positions replaced the other.
  EXPECT_EQ(keys, (std::vector<int>{1, 8, 9, 9, 80}));
  EXPECT_EQ(ordered.size(), 5u);
}

TEST(IntVector2, Arithmetic) {
  // The negative y lets the sums and products show sign mistakes as well as swapped coordinates.
  const IntVector2 a{3, -2};
  auto expectXY = [](IntVector2 v, int x, int y) {
    EXPECT_EQ(v.x, x);
    EXPECT_EQ(v.y, y);
  };
  expectXY(a + IntVector2{1, 4}, 4, 2);
  expectXY(a - IntVector2{1, 4}, 2, -6);
  expectXY(a * 3, 9, -6);
  // Floats are truncated toward zero before they are added.
  expectXY(a + IntVector2::FloatPair{1.9f, -1.9f}, 4, -3);
  // Here -0.7 becomes 0 and 2.99 becomes 2, giving 3 and -4. Rounding down would turn -0.7 into -1
  // and x into 4.
  expectXY(a - IntVector2::FloatPair{-0.7f, 2.99f}, 3, -4);
}

}  // namespace
