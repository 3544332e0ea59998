#include "net/CurrentLevelCache.h"

void CurrentLevelCache::Reset(bool paidBefore) {
  GameKey = -1;
  HadShopOpened = false;
  IsLevelEndedWithSuccess = false;
  CoinMoveCount = 0;
  ADMoveCount = 0;
  IAPProductStack.clear();
  CoinItemStack.clear();
  UsedBoosterCounts = {};
  PaidBeforeLevel = paidBefore;
}

void CurrentLevelCache::ResetForTests() {
  Reset(false);
  loggedLevelEnds.clear();
  GameKey = 0;
  HadPaidBefore = false;
  InitialCoin = 0;
  InitialMoveCount = 0;
}
