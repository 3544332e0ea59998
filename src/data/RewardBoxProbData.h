#pragma once
// One entry of a weighted reward table: an item kind, how many, and its
// weight among the entries of its list.
#include <cstdint>

#include "data/ServerItemIndex.h"

class RewardBoxProbData {
 public:
  RewardBoxProbData(int32_t itemIndex, int32_t count, int32_t weight)
      : item_index(itemIndex), value(count), prob(weight) {}
  RewardBoxProbData(ServerItemIndex itemIndex, int32_t count, int32_t weight)
      : RewardBoxProbData(static_cast<int32_t>(itemIndex), count, weight) {}

  int32_t item_index = 0;  // a ServerItemIndex value
  int32_t value = 0;
  int32_t prob = 0;
};
