#pragma once
// A plain generator's scripted list: the first chips it drops, in order.
#include <array>
#include <string>

#include "level/MapDataDropBlock.h"

class MapDataGeneratorDrop {
 public:
  static constexpr int Size = 7;  // MapData::MaxDropList

  std::array<MapDataDropBlock, Size> dropBlocks{};
  int generatorParseX = 0;
  int generatorParseY = 0;

  MapDataGeneratorDrop() = default;
  MapDataGeneratorDrop(int x, int y) : generatorParseX(x), generatorParseY(y) {}

  bool IsAllRandomValue() const;
  // "xy=e0:e1:...:e6", each entry "0" for a random plain chip or its chip
  // code; "" when every entry is random (such a list is never written).
  std::string GetJsonFormat() const;

  friend bool operator==(const MapDataGeneratorDrop&, const MapDataGeneratorDrop&) = default;
};
