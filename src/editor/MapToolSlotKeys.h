#pragma once
// What the editor's cell grid reads out of names: a cell view's name (the
// cell's y, the letter x, the cell's x: "3x5" is x 5, y 3) and the numbers
// inside palette keys. Every number is held against what the board and the
// level format can keep; a refusal says why, for the editor's message line.
#include <optional>
#include <string>
#include <string_view>

#include "level/BoardPosition.h"
#include "level/ChipType.h"
#include "level/DropDirection.h"
#include "level/IBlockType.h"

class MapToolSlotKeys {
 public:
  // The ranges the board's pieces know.
  static constexpr int kRibbons = 10;     // RBN01..RBN10: straight, corner and end pieces
  static constexpr int kKnots = 3;        // KNOT.1..KNOT.3
  static constexpr int kClothButtons = 3; // CBTN.1..CBTN.3
  static constexpr int kRailImages = 16;  // RI1..RI16
  static constexpr int kTunnels = 6;      // TN1..TN6

  // A parsed key: the value it carries, or why it is refused.
  struct Number {
    int value = 0;
    std::string refusal;  // empty when accepted
    bool ok() const { return refusal.empty(); }
  };

  // The cell of a view name. Nothing for names that are not two integers
  // joined by "x" (other objects under the pointer; `why` stays empty); a
  // cell off the board is refused with `why` set.
  static std::optional<BoardPosition> ParseCellName(std::string_view name, std::string* why = nullptr);
  static std::string CellName(BoardPosition p);

  // "RBN07" gives 7.
  static Number Ribbon(std::string_view key);
  // The piece a ribbon number lays: "H", "V", the corners "BL", "TL", "TR",
  // "BR", or a chain end "S" and its side letter; "" outside 1..kRibbons.
  static std::string RibbonPiece(int ribbon);
  // A knot sits only on a straight piece.
  static bool TakesKnot(int ribbon);
  // "KNOT.2" gives 2.
  static Number Knot(std::string_view key);
  // "CBTN.1" gives 1.
  static Number ClothButton(std::string_view key);
  // "RI3" gives 3, "RI12" gives 12.
  static Number RailImage(std::string_view key);
  // "TN4" gives 4.
  static Number Tunnel(std::string_view key);

  // "DD", "DR", "DL", "DU", with a trailing "L" when the direction is locked.
  struct Drop {
    DropDirection direction = DropDirection::Down;
    bool locked = false;
  };
  static std::optional<Drop> DropKey(std::string_view key);

  // "RB32": 3 wide, 2 high; refused unless such a figure exists and its
  // footprint (to the right of and below the cell) stays on the board.
  struct Rescue {
    int w = 0, h = 0;
    std::string refusal;
    bool ok() const { return refusal.empty(); }
  };
  static Rescue RescueKey(std::string_view key, BoardPosition at);

  // A chip code of the level format ("N3", "N2H", "N0W", "E") or "R" (a random chip).
  struct Chip {
    ChipType kind = ChipType::None;
    int colour = 0;
    std::string refusal;
    bool ok() const { return refusal.empty(); }
  };
  static Chip ChipKey(const std::string& key);

  // An obstacle code of the level format ("O2.3", "O13.4").
  struct Block {
    IBlockType kind = IBlockType::None;
    std::string refusal;
    bool ok() const { return refusal.empty(); }
  };
  static Block BlockKey(const std::string& key);
};
