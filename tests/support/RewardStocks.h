#pragma once
// The reward kinds a grant adds to a booster stock, and the stock each fills.
#include <map>

#include "data/BoosterType.h"
#include "data/ServerItemIndex.h"

namespace tests {

inline const std::map<ServerItemIndex, BoosterType>& StockedRewardKinds() {
  static const std::map<ServerItemIndex, BoosterType> boosters = {
      {ServerItemIndex::BoosterHammer, BoosterType::Hammer},
      {ServerItemIndex::BoosterCandyPack, BoosterType::CandyPack},
      {ServerItemIndex::BoosterHBomb, BoosterType::HBomb},
      {ServerItemIndex::BoosterVBomb, BoosterType::VBomb},
      {ServerItemIndex::PreBoosterPlusMove, BoosterType::PrePlusMove},
      {ServerItemIndex::PreBoosterHBomb, BoosterType::PreHBomb},
      {ServerItemIndex::PreBoosterSimpleBomb, BoosterType::PreSimpleBomb},
  };
  return boosters;
}

}  // namespace tests
