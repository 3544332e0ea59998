#pragma once
// First episode from which a goal item may appear (every item but Max, from
// the start). Nothing in the game consults it.
#include <map>

#include "level/CollectBlockType.h"

class EnableEpisodeCollect {
 public:
  static const std::map<CollectBlockType, int>& Table() {
    static const std::map<CollectBlockType, int> table = [] {
      std::map<CollectBlockType, int> t;
      for (int k = static_cast<int>(CollectBlockType::Null); k < static_cast<int>(CollectBlockType::Max); ++k) {
        t.emplace(static_cast<CollectBlockType>(k), 0);
      }
      return t;
    }();
    return table;
  }
  static bool IsEnable(CollectBlockType kind, int episode) {
    const auto it = Table().find(kind);
    return it != Table().end() && episode >= it->second;
  }
};
