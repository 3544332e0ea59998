/*
 * Gathers the running level's counters and purchases into one set of figures for the game-complete
 * report. Counters come from the shared static record, while the level number, prices and play
 * state are asked for through hooks at that moment. Figures must therefore be taken before the
 * next reset empties the record.
 */
#include "net/CurrentLevelCache.h"

#include <charconv>
#include <numeric>

CurrentLevelCache::Hooks CurrentLevelCache::hooks;

namespace {

// A list price text in US cents as dollars; a text that does not read is 0.
float Dollars(const std::string& cents) {
  float value = 0;
  const auto [end, ec] = std::from_chars(cents.data(), cents.data() + cents.size(), value);
  // The whole text must be a number: "499" gives 4.99, while an empty text or "499 USD" gives 0.
  return ec == std::errc{} && end == cents.data() + cents.size() ? value / 100.0f : 0.0f;
}

}  // namespace

CurrentLevelCache::LevelFigures CurrentLevelCache::Figures(bool IsLevelCleared) {
  LevelFigures f;
  if (hooks.playingGid)
    if (const std::optional<int32_t> gid = hooks.playingGid()) f.gid = *gid;
  f.initialCoin = InitialCoin;
  f.initialMoveCount = InitialMoveCount;
  f.paidBefore = HadPaidBefore;
  f.paidDuring = !IAPProductStack.empty();
  f.isLevelCleared = IsLevelCleared;
  f.hadEnteredShop = HadShopOpened;
  // Each purchase counts, repeats included: prices of "499" and "99" add up to 5.98. Without the
  // price hook the amount stays 0 though the purchase count does not.
  for (int32_t index : IAPProductStack) f.iapAmount += hooks.priceDollar ? Dollars(hooks.priceDollar(index)) : 0.0f;
  f.purchaseMoveCoin = CoinMoveCount;
  f.purchaseMoveAD = ADMoveCount;
  f.iapCount = static_cast<int32_t>(IAPProductStack.size());
  f.coinProductPurchaseCount = static_cast<int32_t>(CoinItemStack.size());
  f.usedBoosterCount = std::accumulate(UsedBoosterCounts.begin(), UsedBoosterCounts.end(), 0);
  if (hooks.playState) {
    // With no level running, the moves, goals and stars keep their initial zeros.
    if (const std::optional<PlayState> play = hooks.playState()) {
      f.leftMoveCount = play->remainMoveCount;
      f.leftLevelGoalCount = play->leftGoalCount;
      f.starCount = IsLevelCleared ? play->starPoint : 0;
    }
  }
  return f;
}

void CurrentLevelCache::LogAppEvent(bool IsLevelCleared) {
  // The figures are gathered only when there is a receiver.
  if (hooks.sendGameComplete) hooks.sendGameComplete(Figures(IsLevelCleared));
}

// The starting coins, starting moves and HadPaidBefore are left as they were, since the
// level-start log writes them.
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
  // This must follow the reset, which sets the key to -1; a fresh start has 0.
  GameKey = 0;
  HadPaidBefore = false;
  InitialCoin = 0;
  InitialMoveCount = 0;
  hooks = Hooks{};
}
