#pragma once
// The record of the level being played, one for the app: written by the
// level start, the shop, the purchases and the boosters; read by the
// game-server level logs and by analytics. A stack keeps its last push at
// the back.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/ResetRegistry.h"

class CurrentLevelCache {
 public:
  // -1 from every level start until the game server's level-start answer
  // brings the level's game key; the level-end log sends nothing while -1.
  inline static int32_t GameKey = 0;
  inline static bool HadShopOpened = false;
  inline static bool HadPaidBefore = false;  // written by the level-start log
  inline static bool IsLevelEndedWithSuccess = false;
  inline static int32_t InitialCoin = 0;     // written by the level-start log
  inline static int32_t InitialMoveCount = 0;
  inline static int32_t CoinMoveCount = 0;   // continues bought with coins
  inline static int32_t ADMoveCount = 0;     // continues paid by an advert
  inline static std::vector<int32_t> IAPProductStack;  // product index of each store purchase
  inline static std::vector<int32_t> CoinItemStack;    // item id of each coin purchase
  // Pre-level booster slots 0 to 2, then Shuffle 3, VBomb 4, HBomb 5, CandyPack 6, Hammer 7.
  inline static std::array<int32_t, 8> UsedBoosterCounts{};
  inline static bool PaidBeforeLevel = false;

  // Every LogAppEvent, in order: whether the level was cleared. Kept until
  // the analytics sink takes the level-complete event.
  inline static std::vector<bool> loggedLevelEnds;

  // The level-complete event with this record.
  static void LogAppEvent(bool IsLevelCleared) {
    IsLevelEndedWithSuccess = IsLevelCleared;
    loggedLevelEnds.push_back(IsLevelCleared);
  }
  // The level start's reset; `paidBefore` is the profile's IsPayUser().
  static void Reset(bool paidBefore);
  // The record of a fresh start.
  static void ResetForTests();
  inline static const engine::ClassStateReset classStateReset{"CurrentLevelCache", &ResetForTests};
};
