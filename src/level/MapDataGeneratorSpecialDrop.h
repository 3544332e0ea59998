#pragma once
// A special generator's roulette: one weighted entry per special-drop code
// (blockListNames, which the level editor's menu shows too), entry i for code i.
#include <array>
#include <string>

#include "level/MapDataDropProbBlock.h"

class MapDataGeneratorSpecialDrop {
 public:
  static constexpr int Size = 27;  // MapData::MaxDropProbList
  static const std::array<std::string, Size> blockListNames;

  // Position of `code` in blockListNames (exact match), -1 when absent.
  static int GetGeneratorSpecialBlockIndex(const std::string& code);

  std::array<MapDataDropProbBlock, Size> dropBlocks{};
  int generatorParseX = 0;
  int generatorParseY = 0;
  int totalProb = 0;  // sum of the weights; filled by the board build

  MapDataGeneratorSpecialDrop() = default;
  MapDataGeneratorSpecialDrop(int x, int y) : generatorParseX(x), generatorParseY(y) {}

  // "GS|xy=code-weight:..." for every entry of weight above 0, in entry
  // order; "" when no entry has a weight.
  std::string GetJsonFormat() const;

  friend bool operator==(const MapDataGeneratorSpecialDrop&, const MapDataGeneratorSpecialDrop&) = default;
};
