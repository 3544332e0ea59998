/*
 * Holds the one table that ties each obstacle kind to its family, names, level, colour, content
 * and maker, and answers lookups in it. MakeRows builds the table once, on the first call of Rows,
 * and the other lookups read that same copy. Find goes from a kind to its row through an index by
 * enum value; AtLevel and KindOf go the other way, scanning for the first row whose properties
 * match. The pointers handed out lead into the table, which is never changed after it is built, so
 * they may be kept and compared.
 */
#include "board/pieces/ObstacleCatalogue.h"

#include <array>

#include "board/pieces/CandyFactory.h"
#include "board/pieces/ChocolateJail.h"
#include "board/pieces/Crow.h"
#include "board/pieces/Crunky.h"
#include "board/pieces/Dig.h"
#include "board/pieces/DigBlank.h"
#include "board/pieces/FruitsBox.h"
#include "board/pieces/GreenSlimeChild.h"
#include "board/pieces/GreenSlimeParent.h"
#include "board/pieces/MagicalCrow.h"
#include "board/pieces/MilkCarton.h"
#include "board/pieces/PastryBag.h"
#include "board/pieces/NumberChocolateBlock.h"
#include "board/pieces/Pocket.h"
#include "board/pieces/RescueFriend.h"
#include "board/pieces/SpriteDrink.h"
#include "engine/GameObject.h"

namespace {

// Gives each obstacle class a plain function of one shared signature, so that the table can hold
// its address in the last column. The component is returned as a BlockInterface pointer, so a
// class that does not derive from it fails to compile here and not when the level is built.
template <class T>
BlockInterface* Add(engine::GameObject& item) {
  return item.AddComponent<T>();
}

// The yarn and the ribbon are laid by their own build steps, the fruits box
// by the level's fixtures and the slime child by its parent's breeding: the
// build makes none of them from this table.
std::vector<ObstacleRow> MakeRows() {
  using K = IBlockType;
  using F = ObstacleFamily;
  using Li = ObstacleList;
  using D = DigContent;
  // The columns are filled by position, so their order must follow the fields of ObstacleRow. The
  // first number is the level, 0 for kinds without levels; the second is the colour, from 0 to 5,
  // or -1 for none. Digging_HP2_Bomb1 thus has level 2, colour -1 and content Bomb, and
  // SpriteDrink_4_HP3 has level 3 and colour 3. Ribbon and Yarn carry a null maker, so that column
  // must be tested before it is called. Row order matters too, because KindOf returns the first
  // match: the plain Dig rows have to stay ahead of those with content.
  return {
    {K::ChocolateJail, F::ChocolateJail, "ChocolateJail", "ChocolateJail", "ChocolateJail_", Li::None, 0, -1, D::None, false, "block/jail", Add<ChocolateJail>},
    {K::FruitsBox, F::FruitsBox, "FruitsBox", "", "", Li::None, 0, -1, D::None, false, "block/fruitsbox", Add<FruitsBox>},
    {K::CandyFactory_1, F::CandyFactory, "CandyFactory", "Eff_jam_R", "JamBottle_", Li::CandyFactory, 0, 0, D::None, false, "block/factory/red", Add<CandyFactory>},
    {K::CandyFactory_2, F::CandyFactory, "CandyFactory", "Eff_jam_O", "JamBottle_", Li::CandyFactory, 0, 1, D::None, false, "block/factory/orange", Add<CandyFactory>},
    {K::CandyFactory_3, F::CandyFactory, "CandyFactory", "Eff_jam_Y", "JamBottle_", Li::CandyFactory, 0, 2, D::None, false, "block/factory/yellow", Add<CandyFactory>},
    {K::CandyFactory_4, F::CandyFactory, "CandyFactory", "Eff_jam_G", "JamBottle_", Li::CandyFactory, 0, 3, D::None, false, "block/factory/green", Add<CandyFactory>},
    {K::CandyFactory_5, F::CandyFactory, "CandyFactory", "Eff_jam_B", "JamBottle_", Li::CandyFactory, 0, 4, D::None, false, "block/factory/blue", Add<CandyFactory>},
    {K::CandyFactory_6, F::CandyFactory, "CandyFactory", "Eff_jam_P", "JamBottle_", Li::CandyFactory, 0, 5, D::None, false, "block/factory/purple", Add<CandyFactory>},
    {K::Crunky_HP1, F::Crunky, "Crunky", "Obstacle_Crunky_lv1", "Block_", Li::None, 1, -1, D::None, false, "block/crunky/1", Add<Crunky>},
    {K::Crunky_HP2, F::Crunky, "Crunky", "Obstacle_Crunky_lv2", "Block_", Li::None, 2, -1, D::None, false, "block/crunky/2", Add<Crunky>},
    {K::Crunky_HP3, F::Crunky, "Crunky", "Obstacle_Crunky_lv3", "Block_", Li::None, 3, -1, D::None, false, "block/crunky/3", Add<Crunky>},
    {K::RescueFriend, F::RescueFriend, "RescueFriend", "Obstacle_gingerman_idle", "RescueFriend", Li::None, 0, -1, D::None, false, "block/rescue", Add<RescueFriend>},
    {K::Crow, F::Crow, "Crow", "Eff_Crow_idle", "Block_", Li::Crow, 0, -1, D::None, false, "block/crow", Add<Crow>},
    {K::MagicalCrow, F::MagicalCrow, "MagicalCrow", "Eff_MC_idle", "Block_", Li::Crow, 0, -1, D::None, false, "block/magicalcrow", Add<MagicalCrow>},
    {K::PastryBag, F::PastryBag, "PastryBag", "Obstacle_pastrybag_idle", "Block_", Li::PastryBag, 0, -1, D::None, false, "block/pastrybag", Add<PastryBag>},
    {K::Ribbon, F::Ribbon, "Ribbon", "", "", Li::None, 0, -1, D::None, false, "block/ribbon", nullptr},
    {K::Digging_HP1, F::Dig, "Dig", "Obstacle_D_normal_lv1", "Block_", Li::None, 1, -1, D::None, false, "block/dig/1", Add<Dig>},
    {K::Digging_HP2, F::Dig, "Dig", "Obstacle_D_normal_lv2", "Block_", Li::None, 2, -1, D::None, false, "block/dig/2", Add<Dig>},
    {K::Digging_HP3, F::Dig, "Dig", "Obstacle_D_normal_lv3", "Block_", Li::None, 3, -1, D::None, false, "block/dig/3", Add<Dig>},
    {K::Digging_HP1_Collect, F::Dig, "Dig", "Obstacle_D_normal_Candy_lv1", "Block_", Li::None, 1, -1, D::Candy, false, "block/dig/1/collect", Add<Dig>},
    {K::Digging_HP2_Collect, F::Dig, "Dig", "Obstacle_D_normal_Candy_lv2", "Block_", Li::None, 2, -1, D::Candy, false, "block/dig/2/collect", Add<Dig>},
    {K::Digging_HP3_Collect, F::Dig, "Dig", "Obstacle_D_normal_Candy_lv3", "Block_", Li::None, 3, -1, D::Candy, false, "block/dig/3/collect", Add<Dig>},
    {K::Digging_HP1_Bomb1, F::Dig, "Dig", "Obstacle_D_Question_b1_lv1", "Block_", Li::None, 1, -1, D::Bomb, false, "block/dig/1/bomb", Add<Dig>},
    {K::Digging_HP2_Bomb1, F::Dig, "Dig", "Obstacle_D_Question_b1_lv2", "Block_", Li::None, 2, -1, D::Bomb, false, "block/dig/2/bomb", Add<Dig>},
    {K::Digging_HP3_Bomb1, F::Dig, "Dig", "Obstacle_D_Question_b1_lv3", "Block_", Li::None, 3, -1, D::Bomb, false, "block/dig/3/bomb", Add<Dig>},
    {K::Digging_HP1_Bomb2, F::Dig, "Dig", "Obstacle_D_Question_b2_lv1", "Block_", Li::None, 1, -1, D::Moves, false, "block/dig/1/move", Add<Dig>},
    {K::Digging_HP2_Bomb2, F::Dig, "Dig", "Obstacle_D_Question_b2_lv2", "Block_", Li::None, 2, -1, D::Moves, false, "block/dig/2/move", Add<Dig>},
    {K::Digging_HP3_Bomb2, F::Dig, "Dig", "Obstacle_D_Question_b2_lv3", "Block_", Li::None, 3, -1, D::Moves, false, "block/dig/3/move", Add<Dig>},
    {K::Digging_HP1_Bomb3, F::Dig, "Dig", "Obstacle_D_Question_b3_lv1", "Block_", Li::None, 1, -1, D::Line, false, "block/dig/1/line", Add<Dig>},
    {K::Digging_HP2_Bomb3, F::Dig, "Dig", "Obstacle_D_Question_b3_lv2", "Block_", Li::None, 2, -1, D::Line, false, "block/dig/2/line", Add<Dig>},
    {K::Digging_HP3_Bomb3, F::Dig, "Dig", "Obstacle_D_Question_b3_lv3", "Block_", Li::None, 3, -1, D::Line, false, "block/dig/3/line", Add<Dig>},
    {K::GreenSlime, F::GreenSlime, "GreenSlimeParent", "Obstacle_Slime_body_idle", "Slime_", Li::Slime, 0, -1, D::None, false, "block/slime", Add<GreenSlimeParent>},
    {K::GreenSlimeChild, F::GreenSlimeChild, "GreenSlimeChild", "", "", Li::None, 0, -1, D::None, false, "block/slime/child", Add<GreenSlimeChild>},
    {K::DiggingBlank, F::DigBlank, "DigBlank", "Obstacle_D_Blank", "DigBlank_", Li::None, 0, -1, D::None, false, "block/digblank", Add<DigBlank>},
    {K::MilkCarton, F::MilkCarton, "MilkCarton", "Obstacle_MilkCarton", "MilkCorton_", Li::MilkCarton, 0, -1, D::None, false, "block/milkcarton", Add<MilkCarton>},
    {K::Pocket, F::Pocket, "Pocket", "Obstacle_Pocket", "Pocket_", Li::None, 0, -1, D::None, false, "block/pocket", Add<Pocket>},
    {K::Yarn, F::Yarn, "Yarn", "", "", Li::None, 0, -1, D::None, false, "block/yarn", nullptr},
    {K::Digging_HP1_Treasure_G1, F::Dig, "Dig", "Obstacle_D_normal_Treasure_G1_lv1", "Block_", Li::None, 1, -1, D::TreasureG1, true, "block/dig/1/treasure", Add<Dig>},
    {K::Digging_HP2_Treasure_G1, F::Dig, "Dig", "Obstacle_D_normal_Treasure_G1_lv2", "Block_", Li::None, 2, -1, D::TreasureG1, true, "block/dig/2/treasure", Add<Dig>},
    {K::Digging_HP3_Treasure_G1, F::Dig, "Dig", "Obstacle_D_normal_Treasure_G1_lv3", "Block_", Li::None, 3, -1, D::TreasureG1, true, "block/dig/3/treasure", Add<Dig>},
    {K::Digging_HP1_Treasure_G2, F::Dig, "Dig", "Obstacle_D_normal_Treasure_G2_lv1", "Block_", Li::None, 1, -1, D::TreasureG2, true, "block/dig/1/treasure", Add<Dig>},
    {K::Digging_HP2_Treasure_G2, F::Dig, "Dig", "Obstacle_D_normal_Treasure_G2_lv2", "Block_", Li::None, 2, -1, D::TreasureG2, true, "block/dig/2/treasure", Add<Dig>},
    {K::Digging_HP3_Treasure_G2, F::Dig, "Dig", "Obstacle_D_normal_Treasure_G2_lv3", "Block_", Li::None, 3, -1, D::TreasureG2, true, "block/dig/3/treasure", Add<Dig>},
    {K::Digging_HP1_Treasure_G3, F::Dig, "Dig", "Obstacle_D_normal_Treasure_G3_lv1", "Block_", Li::None, 1, -1, D::TreasureG3, true, "block/dig/1/treasure", Add<Dig>},
    {K::Digging_HP2_Treasure_G3, F::Dig, "Dig", "Obstacle_D_normal_Treasure_G3_lv2", "Block_", Li::None, 2, -1, D::TreasureG3, true, "block/dig/2/treasure", Add<Dig>},
    {K::Digging_HP3_Treasure_G3, F::Dig, "Dig", "Obstacle_D_normal_Treasure_G3_lv3", "Block_", Li::None, 3, -1, D::TreasureG3, true, "block/dig/3/treasure", Add<Dig>},
    {K::SpriteDrink_1_HP1, F::SpriteDrink, "SpriteDrink", "Obstacle_Sprite_Drink_R", "SpriteDrink_", Li::None, 1, 0, D::None, false, "block/drink/red/1", Add<SpriteDrink>},
    {K::SpriteDrink_1_HP2, F::SpriteDrink, "SpriteDrink", "Obstacle_Sprite_Drink_R", "SpriteDrink_", Li::None, 2, 0, D::None, false, "block/drink/red/2", Add<SpriteDrink>},
    {K::SpriteDrink_1_HP3, F::SpriteDrink, "SpriteDrink", "Obstacle_Sprite_Drink_R", "SpriteDrink_", Li::None, 3, 0, D::None, false, "block/drink/red/3", Add<SpriteDrink>},
    {K::SpriteDrink_2_HP1, F::SpriteDrink, "SpriteDrink", "Obstacle_Sprite_Drink_O", "SpriteDrink_", Li::None, 1, 1, D::None, false, "block/drink/orange/1", Add<SpriteDrink>},
    {K::SpriteDrink_2_HP2, F::SpriteDrink, "SpriteDrink", "Obstacle_Sprite_Drink_O", "SpriteDrink_", Li::None, 2, 1, D::None, false, "block/drink/orange/2", Add<SpriteDrink>},
    {K::SpriteDrink_2_HP3, F::SpriteDrink, "SpriteDrink", "Obstacle_Sprite_Drink_O", "SpriteDrink_", Li::None, 3, 1, D::None, false, "block/drink/orange/3", Add<SpriteDrink>},
    {K::SpriteDrink_3_HP1, F::SpriteDrink, "SpriteDrink", "Obstacle_Sprite_Drink_Y", "SpriteDrink_", Li::None, 1, 2, D::None, false, "block/drink/yellow/1", Add<SpriteDrink>},
    {K::SpriteDrink_3_HP2, F::SpriteDrink, "SpriteDrink", "Obstacle_Sprite_Drink_Y", "SpriteDrink_", Li::None, 2, 2, D::None, false, "block/drink/yellow/2", Add<SpriteDrink>},
    {K::SpriteDrink_3_HP3, F::SpriteDrink, "SpriteDrink", "Obstacle_Sprite_Drink_Y", "SpriteDrink_", Li::None, 3, 2, D::None, false, "block/drink/yellow/3", Add<SpriteDrink>},
    {K::SpriteDrink_4_HP1, F::SpriteDrink, "SpriteDrink", "Obstacle_Sprite_Drink_G", "SpriteDrink_", Li::None, 1, 3, D::None, false, "block/drink/green/1", Add<SpriteDrink>},
    {K::SpriteDrink_4_HP2, F::SpriteDrink, "SpriteDrink", "Obstacle_Sprite_Drink_G", "SpriteDrink_", Li::None, 2, 3, D::None, false, "block/drink/green/2", Add<SpriteDrink>},
    {K::SpriteDrink_4_HP3, F::SpriteDrink, "SpriteDrink", "Obstacle_Sprite_Drink_G", "SpriteDrink_", Li::None, 3, 3, D::None, false, "block/drink/green/3", Add<SpriteDrink>},
    {K::SpriteDrink_5_HP1, F::SpriteDrink, "SpriteDrink", "Obstacle_Sprite_Drink_B", "SpriteDrink_", Li::None, 1, 4, D::None, false, "block/drink/blue/1", Add<SpriteDrink>},
    {K::SpriteDrink_5_HP2, F::SpriteDrink, "SpriteDrink", "Obstacle_Sprite_Drink_B", "SpriteDrink_", Li::None, 2, 4, D::None, false, "block/drink/blue/2", Add<SpriteDrink>},
    {K::SpriteDrink_5_HP3, F::SpriteDrink, "SpriteDrink", "Obstacle_Sprite_Drink_B", "SpriteDrink_", Li::None, 3, 4, D::None, false, "block/drink/blue/3", Add<SpriteDrink>},
    {K::SpriteDrink_6_HP1, F::SpriteDrink, "SpriteDrink", "Obstacle_Sprite_Drink_P", "SpriteDrink_", Li::None, 1, 5, D::None, false, "block/drink/purple/1", Add<SpriteDrink>},
    {K::SpriteDrink_6_HP2, F::SpriteDrink, "SpriteDrink", "Obstacle_Sprite_Drink_P", "SpriteDrink_", Li::None, 2, 5, D::None, false, "block/drink/purple/2", Add<SpriteDrink>},
    {K::SpriteDrink_6_HP3, F::SpriteDrink, "SpriteDrink", "Obstacle_Sprite_Drink_P", "SpriteDrink_", Li::None, 3, 5, D::None, false, "block/drink/purple/3", Add<SpriteDrink>},
    {K::NumberChocolate, F::NumberChocolate, "NumberChocolateBlock", "Obstacle_Number_Chocolate", "NumberChocolate_", Li::NumberChocolate, 0, -1, D::None, false, "block/numberchoc/1", Add<NumberChocolateBlock>},
    {K::NumberChocolate_1, F::NumberChocolate, "NumberChocolateBlock", "Obstacle_Number_Chocolate", "NumberChocolate_", Li::NumberChocolate, 0, 0, D::None, false, "block/numberchoc/1", Add<NumberChocolateBlock>},
    {K::NumberChocolate_2, F::NumberChocolate, "NumberChocolateBlock", "Obstacle_Number_Chocolate", "NumberChocolate_", Li::NumberChocolate, 0, 1, D::None, false, "block/numberchoc/1", Add<NumberChocolateBlock>},
    {K::NumberChocolate_3, F::NumberChocolate, "NumberChocolateBlock", "Obstacle_Number_Chocolate", "NumberChocolate_", Li::NumberChocolate, 0, 2, D::None, false, "block/numberchoc/1", Add<NumberChocolateBlock>},
    {K::NumberChocolate_4, F::NumberChocolate, "NumberChocolateBlock", "Obstacle_Number_Chocolate", "NumberChocolate_", Li::NumberChocolate, 0, 3, D::None, false, "block/numberchoc/1", Add<NumberChocolateBlock>},
    {K::NumberChocolate_5, F::NumberChocolate, "NumberChocolateBlock", "Obstacle_Number_Chocolate", "NumberChocolate_", Li::NumberChocolate, 0, 4, D::None, false, "block/numberchoc/1", Add<NumberChocolateBlock>},
    {K::NumberChocolate_6, F::NumberChocolate, "NumberChocolateBlock", "Obstacle_Number_Chocolate", "NumberChocolate_", Li::NumberChocolate, 0, 5, D::None, false, "block/numberchoc/1", Add<NumberChocolateBlock>},
  };
}

// The size of the index in Find, which holds only while NumberChocolate_6 has the highest value in
// the enum. A kind added after it needs this line changed as well: its row would otherwise be
// written past the end of the array.
constexpr int kKinds = static_cast<int>(IBlockType::NumberChocolate_6) + 1;

}  // namespace

const std::vector<ObstacleRow>& ObstacleCatalogue::Rows() {
  // Built on the first call and not at program start, so code that runs during static
  // initialisation in another source file can use the table too. The language makes sure that it
  // is built once even if two threads arrive together.
  static const std::vector<ObstacleRow> rows = MakeRows();
  return rows;
}

// Costs one array access per call, against the scan over all rows in AtLevel and KindOf. The
// result is null for a value outside the enum's range and for a kind that has no row, so callers
// have to test it.
const ObstacleRow* ObstacleCatalogue::Find(IBlockType kind) {
  // Filled once by the lambda on the first call. The stored addresses stay good because the vector
  // behind Rows() is constant and lives until the program ends; a table that could grow would move
  // its rows and leave them dangling.
  static const std::array<const ObstacleRow*, kKinds> byKind = [] {
    // The empty braces set each entry to null, which is what marks a kind without a row.
    std::array<const ObstacleRow*, kKinds> out{};
    // Rows may stand in any order here, as each goes to the place given by its kind. Each kind
    // must have one row only: with two, the later would win here, while the scans below would
    // still find the earlier.
    for (const ObstacleRow& row : Rows()) out[static_cast<size_t>(row.kind)] = &row;
    return out;
  }();
  const int k = static_cast<int>(kind);
  // The range is tested on the signed value before the cast, since a negative one would turn into
  // a huge index.
  return k >= 0 && k < kKinds ? byKind[static_cast<size_t>(k)] : nullptr;
}

// Finds the same obstacle at another level, as when a hit takes one off. From Digging_HP3_Bomb1
// with level 2 it gives Digging_HP2_Bomb1, and from SpriteDrink_4_HP3 with level 2 it gives
// SpriteDrink_4_HP2. The content has to be compared as well, because the Dig rows all share one
// family and colour -1; without it the bomb would turn into the plain Digging_HP2.
const ObstacleRow* ObstacleCatalogue::AtLevel(const ObstacleRow& row, int level) {
  for (const ObstacleRow& other : Rows())
    if (other.family == row.family && other.colour == row.colour && other.dig == row.dig && other.level == level)
      return &other;
  // No such level: Crunky_HP1 asked for level 0 ends here, as do levels above 3 for the kinds that
  // have levels.
  return nullptr;
}

// Turns family, colour and level into a kind: SpriteDrink with colour 3 and level 2 gives
// SpriteDrink_4_HP2. Families without colours need -1 and those without levels need 0, or nothing
// matches. The content is not part of the question, so Dig with colour -1 and level 2 gives the
// plain Digging_HP2, the first of several rows that fit; a dig with content has to be reached
// through Find or AtLevel.
IBlockType ObstacleCatalogue::KindOf(ObstacleFamily family, int colour, int level) {
  for (const ObstacleRow& row : Rows())
    if (row.family == family && row.colour == colour && row.level == level) return row.kind;
  // Reached for a combination not in the table, such as NumberChocolate with colour 6, whose
  // colours end at 5. Callers get a kind here and not a null pointer, so None is the value to test
  // for.
  return IBlockType::None;
}
