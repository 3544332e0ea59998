/*
 * Translates between the short codes of level data and the enums for obstacles, chips, powerups,
 * goals and rescue sizes. Writing goes through constant tables indexed by enum value, with RowOf
 * turning a value outside a table into an empty or neutral result. Reading uses maps built once
 * from those tables for chips and goals, while obstacle codes are taken apart at the dots and
 * turned into enum values by arithmetic. An unknown leading obstacle part gives None, but a known
 * one with a missing or bad number throws LevelDataError. Table order and the enums' numeric
 * values therefore have to change together.
 */
#include "level/BoardCodeTable.h"

#include <array>
#include <string_view>
#include <unordered_map>

#include "level/LevelDataError.h"
#include "level/LevelLimits.h"
#include "level/LevelText.h"


namespace {

// The code of every obstacle kind a level names; the others (ribbon, yarn,
// the fruits box, the slime child, the dig blank) are laid some other way.
struct BlockRow {
  IBlockType kind;
  std::string_view code;
};

// Row order is free here because BlockCode places each row by its kind. GetBlockTypeFromString
// does not read this table, so a new or changed code has to be entered there as well.
constexpr BlockRow kBlocks[] = {
    {IBlockType::ChocolateJail, "O1"},
    {IBlockType::CandyFactory_1, "O3.1"},
    {IBlockType::CandyFactory_2, "O3.2"},
    {IBlockType::CandyFactory_3, "O3.3"},
    {IBlockType::CandyFactory_4, "O3.4"},
    {IBlockType::CandyFactory_5, "O3.5"},
    {IBlockType::CandyFactory_6, "O3.6"},
    {IBlockType::Crunky_HP1, "O2.1"},
    {IBlockType::Crunky_HP2, "O2.2"},
    {IBlockType::Crunky_HP3, "O2.3"},
    {IBlockType::RescueFriend, "O5"},
    {IBlockType::Crow, "O4"},
    {IBlockType::MagicalCrow, "O7"},
    {IBlockType::PastryBag, "O6"},
    {IBlockType::Digging_HP1, "O8.H1"},
    {IBlockType::Digging_HP2, "O8.H2"},
    {IBlockType::Digging_HP3, "O8.H3"},
    {IBlockType::Digging_HP1_Collect, "O8.H1.C1"},
    {IBlockType::Digging_HP2_Collect, "O8.H2.C1"},
    {IBlockType::Digging_HP3_Collect, "O8.H3.C1"},
    {IBlockType::Digging_HP1_Bomb1, "O8.H1.B1"},
    {IBlockType::Digging_HP2_Bomb1, "O8.H2.B1"},
    {IBlockType::Digging_HP3_Bomb1, "O8.H3.B1"},
    {IBlockType::Digging_HP1_Bomb2, "O8.H1.B2"},
    {IBlockType::Digging_HP2_Bomb2, "O8.H2.B2"},
    {IBlockType::Digging_HP3_Bomb2, "O8.H3.B2"},
    {IBlockType::Digging_HP1_Bomb3, "O8.H1.B3"},
    {IBlockType::Digging_HP2_Bomb3, "O8.H2.B3"},
    {IBlockType::Digging_HP3_Bomb3, "O8.H3.B3"},
    {IBlockType::GreenSlime, "O9"},
    {IBlockType::MilkCarton, "O10"},
    {IBlockType::Pocket, "O12"},
    {IBlockType::Digging_HP1_Treasure_G1, "O8.G1.T1"},
    {IBlockType::Digging_HP2_Treasure_G1, "O8.G2.T1"},
    {IBlockType::Digging_HP3_Treasure_G1, "O8.G3.T1"},
    {IBlockType::Digging_HP1_Treasure_G2, "O8.S1.T1"},
    {IBlockType::Digging_HP2_Treasure_G2, "O8.S2.T1"},
    {IBlockType::Digging_HP3_Treasure_G2, "O8.S3.T1"},
    {IBlockType::Digging_HP1_Treasure_G3, "O8.B1.T1"},
    {IBlockType::Digging_HP2_Treasure_G3, "O8.B2.T1"},
    {IBlockType::Digging_HP3_Treasure_G3, "O8.B3.T1"},
    {IBlockType::SpriteDrink_1_HP1, "O11.1.H1"},
    {IBlockType::SpriteDrink_1_HP2, "O11.1.H2"},
    {IBlockType::SpriteDrink_1_HP3, "O11.1.H3"},
    {IBlockType::SpriteDrink_2_HP1, "O11.2.H1"},
    {IBlockType::SpriteDrink_2_HP2, "O11.2.H2"},
    {IBlockType::SpriteDrink_2_HP3, "O11.2.H3"},
    {IBlockType::SpriteDrink_3_HP1, "O11.3.H1"},
    {IBlockType::SpriteDrink_3_HP2, "O11.3.H2"},
    {IBlockType::SpriteDrink_3_HP3, "O11.3.H3"},
    {IBlockType::SpriteDrink_4_HP1, "O11.4.H1"},
    {IBlockType::SpriteDrink_4_HP2, "O11.4.H2"},
    {IBlockType::SpriteDrink_4_HP3, "O11.4.H3"},
    {IBlockType::SpriteDrink_5_HP1, "O11.5.H1"},
    {IBlockType::SpriteDrink_5_HP2, "O11.5.H2"},
    {IBlockType::SpriteDrink_5_HP3, "O11.5.H3"},
    {IBlockType::SpriteDrink_6_HP1, "O11.6.H1"},
    {IBlockType::SpriteDrink_6_HP2, "O11.6.H2"},
    {IBlockType::SpriteDrink_6_HP3, "O11.6.H3"},
    {IBlockType::NumberChocolate, "O13.0"},
    {IBlockType::NumberChocolate_1, "O13.1"},
    {IBlockType::NumberChocolate_2, "O13.2"},
    {IBlockType::NumberChocolate_3, "O13.3"},
    {IBlockType::NumberChocolate_4, "O13.4"},
    {IBlockType::NumberChocolate_5, "O13.5"},
    {IBlockType::NumberChocolate_6, "O13.6"},
};

// Sizes the lookup array in BlockCode, so NumberChocolate_6 must stay the highest kind in kBlocks;
// a row with a higher value would be written past the array's end.
constexpr int kBlockKinds = static_cast<int>(IBlockType::NumberChocolate_6) + 1;

// A chip code is either fixed text or "N", the colour digit and a letter.
struct ChipRow {
  // When set, the colour digit goes between "N" and the text, so "B" with colour 3 becomes "N3B".
  bool coloured;
  // Empty has two meanings: a coloured row still yields a code such as "N3", while an uncoloured
  // row has no code at all.
  std::string_view text;  // the fixed code, or the letter after the colour
  Powerup powerup;
};

// The position is the ChipType value, so rows without a code, such as CrossBomb, must stay to keep
// the later ones in place.
constexpr std::array<ChipRow, 16> kChips = {{
    {false, "0", Powerup::None},              // None
    {true, "", Powerup::None},                // SimpleChip
    {false, "N0D", Powerup::BringDownObject}, // BringDown
    {true, "B", Powerup::SimpleBomb},         // SimpleBomb
    {false, "N0W", Powerup::RainbowBomb},     // RainbowBomb
    {false, "", Powerup::None},               // CrossBomb
    {true, "H", Powerup::ColorHBomb},         // HBomb
    {true, "V", Powerup::ColorVBomb},         // VBomb
    {false, "", Powerup::None},               // DiagonalRBomb
    {false, "", Powerup::None},               // DiagonalLBomb
    {false, "", Powerup::None},               // MouseChip
    {false, "N0L", Powerup::CandyChip},       // CandyChip
    {false, "N0R", Powerup::Chameleon},       // ChamelonChip
    {false, "N0O", Powerup::OreoCracker},     // OreoCracker
    {false, "", Powerup::None},               // NumberChocolate
    {false, "E", Powerup::None},              // Empty
}};

struct PowerupRow {
  std::string_view letter;
  ChipType chip;
};

// Indexed by Powerup. An empty letter with ChipType::None marks a powerup that has no chip; the
// first row also has an empty letter but maps to SimpleChip, as a chip without a powerup is a
// plain one.
constexpr std::array<PowerupRow, 14> kPowerups = {{
    {"", ChipType::SimpleChip},    // None
    {"B", ChipType::SimpleBomb},   // SimpleBomb
    {"", ChipType::None},          // CrossBomb
    {"W", ChipType::RainbowBomb},  // RainbowBomb
    {"H", ChipType::HBomb},        // ColorHBomb
    {"V", ChipType::VBomb},        // ColorVBomb
    {"", ChipType::None},          // ColorDiagonalRBomb
    {"", ChipType::None},          // ColorDiagonalLBomb
    {"", ChipType::None},          // ColorRandomLineBomb
    {"", ChipType::None},          // Plus5Move
    {"L", ChipType::CandyChip},    // CandyChip
    {"D", ChipType::BringDown},    // BringDownObject
    {"R", ChipType::ChamelonChip}, // Chameleon
    {"O", ChipType::OreoCracker},  // OreoCracker
}};

// Indexed by CollectBlockType 0..30.
const std::vector<std::vector<std::string>>& GoalCodeLists() {
  // A row's position is its enum value, so the empty list at 23 has to stay: without it "O8.3"
  // would move from 24 to 23 and every later goal would be read as its neighbour. The treasure
  // rows run downwards, from "O8.3" to "O8.1".
  static const std::vector<std::vector<std::string>> lists = {
      {"N1"},                                                     // NormalRed
      {"N2"},                                                     // NormalOrange
      {"N3"},                                                     // NormalYellow
      {"N4"},                                                     // NormalGreen
      {"N5"},                                                     // NormalBlue
      {"N6"},                                                     // NormalPurple
      {"RB"},                                                     // RescueGingerMan
      {"N0D"},                                                    // BringDown
      {"B", "B1", "B2"},                                          // RockCandy
      {"O4"},                                                     // Crow
      {"O5"},                                                     // RescueFriend
      {"O2", "O2.1", "O2.2", "O2.3"},                             // Crunky
      {"O1"},                                                     // ChocolateJail
      {"J"},                                                      // Jelly
      {"N0R"},                                                    // Chameleon
      {"O6"},                                                     // PastryBag
      {"O7"},                                                     // MagicalCrow
      {"N0B"},                                                    // MakeSimpleBomb
      {"N0H"},                                                    // MakeHBomb
      {"N0V"},                                                    // MakeVBomb
      {"N0L"},                                                    // MakeCandyChip
      {"N0W"},                                                    // MakeRainbowChip
      {"O8"},                                                     // DiggingCandy
      {},                                                         // PennivaleConnect: the road goal
      {"O8.3"},                                                   // DiggingTreasure_G3
      {"O8.2"},                                                   // DiggingTreasure_G2
      {"O8.1"},                                                   // DiggingTreasure_G1
      {"N0O"},                                                    // OreoCracker
      {"O11", "O11.1", "O11.2", "O11.3", "O11.4", "O11.5", "O11.6"},  // CarbonatedDrink
      {"N0P"},                                                    // PocketCandy
      {"O13", "O13.0", "O13.1", "O13.2", "O13.3", "O13.4", "O13.5", "O13.6"},  // NumberChocolate
  };
  return lists;
}

constexpr std::array<std::string_view, 9> kRescueSizeNames = {
    "Null", "Size1x2", "Size2x1", "Size2x4", "Size4x2", "Size3x6", "Size6x3", "Size4x8", "Size8x4",
};

// From NotAssign (-1) up.
constexpr std::array<std::string_view, 13> kGoalTargetNames = {
    "NotAssign", "Score", "BringDown", "Pennivale", "RescueVS", "RescueMouse", "RescueGingerMan",
    "BonusRoulette", "BonusScore", "Jelly", "Digging", "CollectCracker", "Max",
};

// These checks stop the build when an enum's last value and its table's length drift apart. They
// compare sizes only, so two swapped rows would go unnoticed.
static_assert(kChips.size() == static_cast<std::size_t>(ChipType::Empty) + 1);
static_assert(kPowerups.size() == static_cast<std::size_t>(Powerup::OreoCracker) + 1);
static_assert(kRescueSizeNames.size() == static_cast<std::size_t>(RescueGingerManSize::Size8x4) + 1);
// Two are added because the names start at -1: one for that extra entry and one to turn the last
// value into a count. With Max at 11 that makes 13 names.
static_assert(kGoalTargetNames.size() == static_cast<std::size_t>(GoalTarget::Max) + 2);

// Index of an enum value into a table of `size` rows, or nothing when outside.
template <typename E>
std::optional<std::size_t> RowOf(E value, std::size_t size, int first = 0) {
  // `first` is the enum's lowest value and moves it to row 0: NotAssign is -1, and -1 - (-1) = 0,
  // so Score at 0 lands in row 1.
  const int i = static_cast<int>(value) - first;
  if (i < 0 || static_cast<std::size_t>(i) >= size) return std::nullopt;
  return static_cast<std::size_t>(i);
}

}  // namespace

std::string BoardCodeTable::BlockCode(IBlockType kind) {
  // Built on the first call and then reused. Kinds that kBlocks does not list keep an empty view,
  // so they give "" just like a value outside the array.
  static const std::array<std::string_view, kBlockKinds> byKind = [] {
    std::array<std::string_view, kBlockKinds> out{};
    for (const BlockRow& row : kBlocks) out[static_cast<std::size_t>(row.kind)] = row.code;
    return out;
  }();
  const auto row = RowOf(kind, byKind.size());
  return row ? std::string(byKind[*row]) : std::string();
}

int BoardCodeTable::BlockLayer(IBlockType kind) {
  // The jail and the slime child are the two kinds on layer 2. Any other value gives 1, None and
  // unknown ones included.
  return kind == IBlockType::ChocolateJail || kind == IBlockType::GreenSlimeChild ? 2 : 1;
}

bool BoardCodeTable::IsNumberChocolate(IBlockType kind) {
  // The range test needs the seven number chocolate kinds to stay consecutive in the enum, as does
  // the "O13" arithmetic in GetBlockTypeFromString.
  return kind >= IBlockType::NumberChocolate && kind <= IBlockType::NumberChocolate_6;
}

std::string BoardCodeTable::ChipCode(ChipType kind, int colour) {
  const auto row = RowOf(kind, kChips.size());
  if (!row) return {};
  const ChipRow& chip = kChips[*row];
  if (!chip.coloured) return std::string(chip.text);
  // The colour is written as given, with no range check: HBomb with 4 gives "N4H". Fixed codes
  // ignore the colour, so RainbowBomb is "N0W" whatever is passed.
  return "N" + std::to_string(colour) + std::string(chip.text);
}

Powerup BoardCodeTable::ChipPowerup(ChipType kind) {
  const auto row = RowOf(kind, kChips.size());
  return row ? kChips[*row].powerup : Powerup::None;
}

std::string BoardCodeTable::PowerupLetter(Powerup power) {
  const auto row = RowOf(power, kPowerups.size());
  return row ? std::string(kPowerups[*row].letter) : std::string();
}

ChipType BoardCodeTable::PowerupChip(Powerup power) {
  const auto row = RowOf(power, kPowerups.size());
  // Powerup::None is a valid row and gives SimpleChip; ChipType::None comes back for a value
  // outside the table or a powerup that has no chip.
  return row ? kPowerups[*row].chip : ChipType::None;
}

CollectBlockType BoardCodeTable::CollectTypeOfGoalCode(const std::string& code) {
  static const std::unordered_map<std::string, CollectBlockType> byCode = [] {
    std::unordered_map<std::string, CollectBlockType> map;
    const auto& lists = GoalCodeLists();
    for (std::size_t i = 0; i < lists.size(); ++i) {
      // Several codes may lead to one type: "O2" and "O2.2" both give row 11, Crunky. emplace
      // keeps the first entry, so a code listed twice would belong to the lower row.
      for (const std::string& c : lists[i]) map.emplace(c, static_cast<CollectBlockType>(i));
    }
    return map;
  }();
  const auto it = byCode.find(code);
  return it != byCode.end() ? it->second : CollectBlockType::Null;
}

const std::vector<std::string>& BoardCodeTable::GoalCodes(CollectBlockType type) {
  // The result is a reference, so the empty list must outlive the call; hence a static one instead
  // of a temporary.
  static const std::vector<std::string> none;
  const auto& lists = GoalCodeLists();
  const auto row = RowOf(type, lists.size());
  return row ? lists[*row] : none;
}

std::string BoardCodeTable::RescueGingerManSizeName(RescueGingerManSize size) {
  const auto row = RowOf(size, kRescueSizeNames.size());
  return row ? std::string(kRescueSizeNames[*row]) : std::string();
}

std::optional<RescueGingerManSize> BoardCodeTable::RescueGingerManSizeFromName(
    const std::string& name) {
  for (std::size_t i = 0; i < kRescueSizeNames.size(); ++i) {
    // The match is exact and case-sensitive. "Null" is a name like the others and returns the Null
    // size, which callers must tell apart from nullopt for an unknown name.
    if (kRescueSizeNames[i] == name) return static_cast<RescueGingerManSize>(i);
  }
  return std::nullopt;
}

std::string BoardCodeTable::GoalTargetName(GoalTarget target) {
  // Passing NotAssign as the first value shifts the lookup by one, so -1 finds "NotAssign" instead
  // of being rejected as negative.
  const auto row = RowOf(target, kGoalTargetNames.size(), static_cast<int>(GoalTarget::NotAssign));
  return row ? std::string(kGoalTargetNames[*row]) : std::string();
}

// ---------------------------------------------------------------- level codes

namespace {

// Being noreturn is what lets BlockNumber use its value, and the `part` helper index its vector,
// straight after the check without a further branch.
[[noreturn]] void BadBlockCode(const std::string& code, const std::string& why) {
  throw LevelDataError("block code '" + code + "': " + why);
}

// The number in `text` (strict), inside [low, high].
int BlockNumber(const std::string& code, std::string_view text, const char* what, int low, int high) {
  const auto value = LevelText::ParseInt(text);
  if (!value) BadBlockCode(code, std::string(what) + " '" + std::string(text) + "' is no number");
  // Both bounds are allowed. "O2.9" fails with "block code 'O2.9': hit points 9 is not in 1..3",
  // so the callers can add their offsets to the result without checking it again.
  if (*value < low || *value > high) {
    BadBlockCode(code, std::string(what) + " " + std::to_string(*value) + " is not in " + std::to_string(low) +
                           ".." + std::to_string(high));
  }
  return *value;
}

}  // namespace

IBlockType BoardCodeTable::GetBlockTypeFromString(const std::string& code) {
  static const std::unordered_map<std::string, IBlockType> fixed = {
      {"O1", IBlockType::ChocolateJail}, {"O4", IBlockType::Crow},       {"O5", IBlockType::RescueFriend},
      {"O6", IBlockType::PastryBag},     {"O7", IBlockType::MagicalCrow}, {"O9", IBlockType::GreenSlime},
      {"O10", IBlockType::MilkCarton},   {"O12", IBlockType::Pocket},
  };
  const std::vector<std::string> parts = LevelText::Split(code, '.');
  const std::string& first = parts[0];
  // Only the first part is compared, so anything after a dot is ignored for these kinds: "O4.2" is
  // still Crow.
  if (const auto it = fixed.find(first); it != fixed.end()) return it->second;

  auto part = [&](std::size_t i) -> std::string_view {
    if (i >= parts.size()) BadBlockCode(code, "part " + std::to_string(i + 1) + " is missing");
    return parts[i];
  };
  // The number after the first character of a part ("H2" -> 2).
  auto tail = [&](std::size_t i) { return LevelText::From(part(i), 1); };

  int value = 0;
  if (first == "O2") {
    // Each offset is one less than the enum value for number 1, so "O2.3" becomes 8 + 3 = 11.
    value = 8 + BlockNumber(code, part(1), "hit points", 1, 3);
  } else if (first == "O3") {
    value = 2 + BlockNumber(code, part(1), "colour", 1, 6);
  } else if (first == "O13") {
    // Colour 0 is allowed here, for the chocolate without a number suffix, so the offset is that
    // kind's own value: "O13.0" is 69 and "O13.6" is 75.
    value = 69 + BlockNumber(code, part(1), "colour", 0, 6);
  } else if (first == "O11") {
    const int kind = BlockNumber(code, part(1), "colour", 1, 6);
    // Three hit point values per colour: "O11.2.H3" is 47 + 6 + 3 = 56. The whole family fills 51
    // to 68, directly below the number chocolates.
    value = 47 + 3 * kind + BlockNumber(code, tail(2), "hit points", 1, 3);
  } else if (first == "O8") {
    const int n = BlockNumber(code, tail(1), "hit points", 1, 3);
    // Tested first so that parts[2] is read only when it exists. Any other number of parts counts
    // as plain digging, so "O8.H2" gives 22.
    if (parts.size() != 3) {
      value = 20 + n;
    } else if (parts[2] == "C1") {
      value = 23 + n;
    } else if (parts[2] == "B1") {
      value = 26 + n;
    } else if (parts[2] == "B2") {
      value = 29 + n;
    } else if (parts[2] == "B3") {
      value = 32 + n;
    } else if (parts[2].starts_with("T1")) {
      const char group = parts[1][0];
      // The group letter picks a block of three: "O8.G1.T1" is 42, "O8.S1.T1" is 45 and "O8.B1.T1"
      // is 48. Letters other than G and S fall into the last block.
      value = (group == 'G' ? 41 : group == 'S' ? 44 : 47) + n;
    } else {
      value = 20 + n;
    }
  } else {
    // An unknown first part is not an error here; callers get None and no exception.
    return IBlockType::None;
  }
  // The cast trusts the sums above, so inserting or reordering IBlockType values silently changes
  // what existing level codes mean unless the offsets follow.
  return static_cast<IBlockType>(value);
}

ChipType BoardCodeTable::GetChipTypeFromString(const std::string& code) {
  // Every code the chip table writes: fixed codes, and the coloured kinds
  // with the colours 1..6.
  static const std::unordered_map<std::string, ChipType> byCode = [] {
    std::unordered_map<std::string, ChipType> map;
    // Starts after None, whose "0" needs no entry since a failed lookup gives None anyway.
    for (int k = static_cast<int>(ChipType::SimpleChip); k <= static_cast<int>(ChipType::Empty); ++k) {
      const auto kind = static_cast<ChipType>(k);
      for (int colour = 1; colour <= LevelLimits::MaxBlockColor; ++colour) {
        const std::string c = ChipCode(kind, colour);
        // Kinds without a code are skipped. A fixed code comes up once per colour, and emplace
        // drops the repeats. Colours start at 1, so "N3B" is found but "N0B" is not.
        if (!c.empty()) map.emplace(c, kind);
      }
    }
    return map;
  }();
  const auto it = byCode.find(code);
  return it == byCode.end() ? ChipType::None : it->second;
}

int BoardCodeTable::GetChipColorFromString(const std::string& code) {
  // Codes without a colour, such as "E" or "0", give 0, the same result as the colourless "N0W".
  if (code.size() < 2 || code[0] != 'N') return 0;
  return LevelText::DigitAt(code, 1);
}

std::string BoardCodeTable::GetChipJsonFormat(ChipType kind, int colour) {
  const std::string code = ChipCode(kind, colour);
  // A kind without a code is written as a plain chip of its colour: CrossBomb with 2 becomes "N2",
  // which GetChipTypeFromString reads back as SimpleChip, so the kind is lost.
  return code.empty() ? "N" + std::to_string(colour) : code;
}
