#pragma once
// First episode from which a chip kind may appear (every kind but Empty, from
// the start). Nothing in the game consults it.
#include <map>

#include "level/ChipType.h"

class EnableEpisodeChip {
 public:
  static const std::map<ChipType, int>& Table() {
    static const std::map<ChipType, int> table = [] {
      std::map<ChipType, int> t;
      for (int k = 0; k < static_cast<int>(ChipType::Empty); ++k) t.emplace(static_cast<ChipType>(k), 0);
      return t;
    }();
    return table;
  }
  static bool IsEnable(ChipType kind, int episode) {
    const auto it = Table().find(kind);
    return it != Table().end() && episode >= it->second;
  }
};
