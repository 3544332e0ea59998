#pragma once
// The products the game sells in the platform store, by their table index
// (IAPManager::productIds and IAPManager::priceDollar).
enum class StoreProductType : int {
  Coin1 = 0,
  Coin2 = 1,
  Coin3 = 2,
  Coin4 = 3,
  Coin5 = 4,
  StarterPack = 5,
  BoosterPackBomb = 6,
  BoosterPackHammer = 7,
  BoosterPackHBomb = 8,
  BoosterPackVBomb = 9,
  PeriodEventSeasonalEventPack = 10,
  CoinPackage_1 = 11,
  CoinPackage_2 = 12,
  CoinPackage_3 = 13,
  CoinPackage_4 = 14,
  CoinPackage_5 = 15,
  StepPackage_1 = 16,
  StepPackage_2 = 17,
  StepPackage_3 = 18,
  StepPackage_4 = 19,
  StepPackage_5 = 20,
  BoosterSeasonalEventPack1 = 21,
  BoosterSeasonalEventPack2 = 22,
  Halloween_package_1 = 23,
  Halloween_package_2 = 24,
};

inline constexpr int kStoreProductCount = 25;
