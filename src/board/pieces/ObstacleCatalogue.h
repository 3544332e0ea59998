#pragma once
// Every obstacle kind the game builds, one row each: the class it is built
// as, the item the board build asks for and the name it gives it, the board
// list it joins, its parameters and its first picture. The board build, the
// piece templates and the pictures all read this table, so a new kind is one
// row here, its code in the level's code table (BoardCodeTable) and its
// classes.
#include <string>
#include <vector>

#include "level/IBlockType.h"

namespace engine {
class GameObject;
}
class BlockInterface;

// Kinds that share a class and its set-up.
enum class ObstacleFamily : int {
  ChocolateJail,
  FruitsBox,
  CandyFactory,
  Crunky,
  RescueFriend,
  Crow,
  MagicalCrow,
  PastryBag,
  Ribbon,
  Dig,
  GreenSlime,
  GreenSlimeChild,
  DigBlank,
  MilkCarton,
  Pocket,
  Yarn,
  SpriteDrink,
  NumberChocolate,
};

// The board list an obstacle joins when the board is built.
enum class ObstacleList : int { None, CandyFactory, Crow, PastryBag, Slime, NumberChocolate, MilkCarton };

// What a dig block holds under its soil.
enum class DigContent : int { None, Candy, Bomb, Moves, Line, TreasureG1, TreasureG2, TreasureG3 };

struct ObstacleRow {
  IBlockType kind = IBlockType::None;
  ObstacleFamily family = ObstacleFamily::ChocolateJail;
  std::string className;     // the block class
  std::string templateName;  // the item the board build asks for; "" when the build makes none
  std::string namePrefix;    // the built item's name before "<x>x<y>"
  ObstacleList list = ObstacleList::None;
  int level = 0;    // hit points; 0 for kinds without
  int colour = -1;  // colour id 0..5; -1 for none (or, for a number chocolate, drawn at build)
  DigContent dig = DigContent::None;
  // The item is shared by several kinds, so the built block takes the cell's kind.
  bool kindFromCell = false;
  std::string sprite;  // the picture it shows first
  // Adds the block component of its class; nullptr while the class is not in the game.
  BlockInterface* (*addComponent)(engine::GameObject& item) = nullptr;
};

class ObstacleCatalogue {
 public:
  // In kind order.
  static const std::vector<ObstacleRow>& Rows();
  // nullptr for kinds without a row.
  static const ObstacleRow* Find(IBlockType kind);
  // The row of the same family, colour and content with `level` hit points.
  static const ObstacleRow* AtLevel(const ObstacleRow& row, int level);
  // The kind of a family's colour and hit points; None when it has none.
  static IBlockType KindOf(ObstacleFamily family, int colour, int level);
};
