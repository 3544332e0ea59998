#pragma once
// The daily bonus ranges and weights, set from the option table.
#include <map>
#include <string>

#include "data/RewardItemData.h"

class LiteDailyBonusTable {
 public:
  int coinValueMin = 0;
  int coinValueMax = 0;
  int boosterHammerValueMin = 0;
  int boosterHammerValueMax = 0;
  int boosterCandyPackValueMin = 0;
  int boosterCandyPackValueMax = 0;
  int priorityCoin = 0;
  int prioriyBoosterHammer = 0;
  int priorityBoosterCandyPack = 0;

  // Each field whose option key is present (a bad integer sets 0).
  void SetTableFromOptionTable(const std::map<std::string, std::string>& options);
  // A weighted pick of coins, hammers or candy packs with an amount in the
  // kind's range (both ends included). Coins when every weight is 0.
  RewardItemData GetRandRewardItemData() const;
};
