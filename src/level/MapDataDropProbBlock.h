#pragma once
// One entry of a special generator's roulette: a chip kind, a level colour
// and its weight.
#include "level/MapDataDropBlock.h"

class MapDataDropProbBlock : public MapDataDropBlock {
 public:
  int prob = 0;

  MapDataDropProbBlock() = default;
  MapDataDropProbBlock(ChipType kind, int colour, int weight)
      : MapDataDropBlock(kind, colour), prob(weight) {}

  friend bool operator==(const MapDataDropProbBlock&, const MapDataDropProbBlock&) = default;
};
