#pragma once
// One entry of a plain generator's scripted drop list: a chip kind and a
// level colour (1..6, 0 for a random colour).
#include <string>

#include "level/ChipType.h"

class MapDataDropBlock {
 public:
  int chipColor = 0;
  ChipType chipType = ChipType::SimpleChip;

  MapDataDropBlock() = default;
  MapDataDropBlock(ChipType kind, int colour) : chipColor(colour), chipType(kind) {}
  // Kept for the editor's menus: takes a code but reads nothing from it.
  explicit MapDataDropBlock(const std::string& /*code*/) {}

  // A random plain chip, written "0" in a drop list.
  bool IsRandom() const { return chipType == ChipType::SimpleChip && chipColor == 0; }

  friend bool operator==(const MapDataDropBlock&, const MapDataDropBlock&) = default;
};
