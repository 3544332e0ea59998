#pragma once
// First episode from which an obstacle kind may appear. Nothing in the game
// consults it; the digging treasures are marked for a far episode.
#include <map>

#include "level/IBlockType.h"

class EnableEpisodeBlockType {
 public:
  static const std::map<IBlockType, int>& Table() {
    static const std::map<IBlockType, int> table = [] {
      std::map<IBlockType, int> t;
      for (int k = 0; k <= static_cast<int>(IBlockType::NumberChocolate_6); ++k) {
        const bool treasure = k >= static_cast<int>(IBlockType::Digging_HP1_Treasure_G1) &&
                              k <= static_cast<int>(IBlockType::Digging_HP3_Treasure_G3);
        t.emplace(static_cast<IBlockType>(k), treasure ? 45001 : 0);
      }
      return t;
    }();
    return table;
  }
  static bool IsEnable(IBlockType /*kind*/, int /*episode*/) { return true; }
};
