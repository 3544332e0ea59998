/*
 * Turns the text of cell names and palette keys into checked values, and holds no state between
 * calls. The numbered keys have their shape tested first, then their digits go through one shared
 * range check, so a bad shape and a bad number give different messages. Chip and obstacle keys are
 * looked up in BoardCodeTable instead, and rescue keys are also tested against the cell they would
 * be placed on. Most failures come back as a refusal text that starts with the key, so callers
 * test that before using the value.
 */
#include "editor/MapToolSlotKeys.h"

#include <optional>

#include "level/BoardCodeTable.h"
#include "level/LevelDataError.h"
#include "level/LevelText.h"
#include "level/MapBoardData.h"

namespace {

constexpr int kBoardSize = 9;

// The smallest accepted number is 1, so the 0 returned with a refusal can't be mistaken for a real
// one. "KNOT.4" with hi 3 gives "KNOT.4: no knot of that number (1 to 3)".
MapToolSlotKeys::Number InRange(std::string_view key, std::string_view digits, int hi, const char* what) {
  const std::optional<int> n = LevelText::ParseInt(digits);
  if (!n || *n < 1 || *n > hi) {
    return {0, std::string(key) + ": no " + what + " of that number (1 to " + std::to_string(hi) + ")"};
  }
  return {*n, {}};
}

// "PREFIX.n": the number after the dot.
MapToolSlotKeys::Number Dotted(std::string_view key, std::string_view prefix, int hi, const char* what) {
  // The size test must come before the index: it guarantees the dot's position exists and that at
  // least one character follows it.
  if (!key.starts_with(prefix) || key.size() < prefix.size() + 2 || key[prefix.size()] != '.') {
    return {0, std::string(key) + ": no " + what + " key"};
  }
  return InRange(key, key.substr(prefix.size() + 1), hi, what);
}

}  // namespace

std::optional<BoardPosition> MapToolSlotKeys::ParseCellName(std::string_view name, std::string* why) {
  const std::size_t cut = name.find('x');
  if (cut == std::string_view::npos || name.find('x', cut + 1) != std::string_view::npos) return std::nullopt;
  const std::optional<int> a = LevelText::ParseInt(name.substr(0, cut));
  const std::optional<int> b = LevelText::ParseInt(name.substr(cut + 1));
  // A -1 on either side counts as no cell name and leaves `why` untouched, while "9x0" goes on to
  // the refusal below.
  if (!a || !b || *a == -1 || *b == -1) return std::nullopt;
  if (*a < 0 || *a >= kBoardSize || *b < 0 || *b >= kBoardSize) {
    if (why != nullptr) *why = std::string(name) + ": no such cell on a 9 by 9 board";
    return std::nullopt;
  }
  // The name has y first but BoardPosition takes x first, hence the swap; CellName must keep the
  // same order for names to read back.
  return BoardPosition(*b, *a);
}

std::string MapToolSlotKeys::CellName(BoardPosition p) { return std::to_string(p.y) + "x" + std::to_string(p.x); }

MapToolSlotKeys::Number MapToolSlotKeys::Ribbon(std::string_view key) {
  if (!key.starts_with("RBN") || key.size() != 5) return {0, std::string(key) + ": a ribbon key is RBN and two digits"};
  return InRange(key, key.substr(3, 2), kRibbons, "ribbon");
}

std::string MapToolSlotKeys::RibbonPiece(int ribbon) {
  // Raising kRibbons without adding pieces here would leave null entries, which can't be made into
  // a std::string.
  static const char* const pieces[kRibbons] = {"H", "V", "BL", "TL", "TR", "BR", "SL", "SR", "ST", "SB"};
  return ribbon >= 1 && ribbon <= kRibbons ? pieces[ribbon - 1] : "";
}

bool MapToolSlotKeys::TakesKnot(int ribbon) {
  // An out-of-range ribbon yields "", so it takes no knot.
  const std::string piece = RibbonPiece(ribbon);
  return piece == "H" || piece == "V";
}

MapToolSlotKeys::Number MapToolSlotKeys::Knot(std::string_view key) { return Dotted(key, "KNOT", kKnots, "knot"); }

MapToolSlotKeys::Number MapToolSlotKeys::ClothButton(std::string_view key) {
  return Dotted(key, "CBTN", kClothButtons, "cloth button");
}

MapToolSlotKeys::Number MapToolSlotKeys::RailImage(std::string_view key) {
  if (!key.starts_with("RI") || key.size() < 3 || key.size() > 4) return {0, std::string(key) + ": no rail picture key"};
  return InRange(key, key.substr(2), kRailImages, "rail picture");
}

MapToolSlotKeys::Number MapToolSlotKeys::Tunnel(std::string_view key) {
  if (!key.starts_with("TN") || key.size() != 3) return {0, std::string(key) + ": a tunnel key is TN and a digit"};
  return InRange(key, key.substr(2), kTunnels, "tunnel");
}

std::optional<MapToolSlotKeys::Drop> MapToolSlotKeys::DropKey(std::string_view key) {
  if (key.size() < 2 || key.size() > 3 || key[0] != 'D') return std::nullopt;
  // The third character is only the lock, so "DL" is left and unlocked while "DLL" is left and
  // locked.
  if (key.size() == 3 && key[2] != 'L') return std::nullopt;
  Drop d;
  d.locked = key.size() == 3;
  switch (key[1]) {
    case 'D': d.direction = DropDirection::Down; break;
    case 'R': d.direction = DropDirection::Right; break;
    case 'L': d.direction = DropDirection::Left; break;
    case 'U': d.direction = DropDirection::Up; break;
    default: return std::nullopt;
  }
  return d;
}

MapToolSlotKeys::Rescue MapToolSlotKeys::RescueKey(std::string_view key, BoardPosition at) {
  Rescue r;
  const auto digit = [](char c) { return c >= '0' && c <= '9' ? c - '0' : -1; };
  if (!key.starts_with("RB") || key.size() != 4 || digit(key[2]) < 1 || digit(key[3]) < 1) {
    r.refusal = std::string(key) + ": a rescue key is RB, the width and the height";
    return r;
  }
  const int w = digit(key[2]), h = digit(key[3]);
  if (MapBoardData::RescueSizeOf(w, h) == RescueGingerManSize::Null) {
    r.refusal = std::string(key) + ": there is no rescue figure " + std::to_string(w) + " wide and " +
                std::to_string(h) + " high";
    return r;
  }
  // The figure covers the cell, the cells to its right and those below it.
  if (at.x + w > kBoardSize || at.y - h + 1 < 0) {
    // Rows count upward, so the figure reaches down to y - h + 1. With w 3, x 6 fits (6 + 3 = 9)
    // and x 7 doesn't; with h 2, y 1 fits and y 0 doesn't.
    r.refusal = std::string(key) + " at " + CellName(at) + ": the figure would leave the board";
    return r;
  }
  r.w = w;
  r.h = h;
  return r;
}

MapToolSlotKeys::Chip MapToolSlotKeys::ChipKey(const std::string& key) {
  Chip c;
  // Must precede the table lookup, where kind None means an unknown code; callers tell the two
  // apart by ok(), not by kind.
  if (key == "R") return c;  // a random chip: kind None, colour 0
  c.kind = BoardCodeTable::GetChipTypeFromString(key);
  if (c.kind == ChipType::None) {
    c.refusal = key + ": no chip code";
    return c;
  }
  c.colour = c.kind == ChipType::Empty ? -1 : BoardCodeTable::GetChipColorFromString(key);
  return c;
}

MapToolSlotKeys::Block MapToolSlotKeys::BlockKey(const std::string& key) {
  Block b;
  try {
    b.kind = BoardCodeTable::GetBlockTypeFromString(key);
  } catch (const LevelDataError& e) {
    b.refusal = key + ": " + e.what();
    return b;
  }
  // Also refuses a kind that has no code to be written back with; `kind` may then be set although
  // the key is refused.
  if (b.kind == IBlockType::None || BoardCodeTable::BlockCode(b.kind).empty()) b.refusal = key + ": no obstacle code";
  return b;
}
