#pragma once
// One granted item: a server item kind and how many.
#include <cstdint>

#include "data/ServerItemIndex.h"

class RewardItemData {
 public:
  RewardItemData() = default;
  RewardItemData(int32_t itemIndex, int32_t count) : item_index(itemIndex), value(count) {}
  RewardItemData(ServerItemIndex itemIndex, int32_t count) : item_index(static_cast<int32_t>(itemIndex)), value(count) {}

  int32_t item_index = 0;  // a ServerItemIndex value
  int32_t value = 0;
};
