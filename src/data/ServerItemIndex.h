#pragma once
// Item kinds as the game server and the reward tables number them.

enum class ServerItemIndex : int {
  None = 0,
  Coin = 1,
  BoosterHammer = 7,
  BoosterCandyPack = 8,
  BoosterShuffle = 16,
  BoosterHBomb = 17,
  BoosterVBomb = 18,
  PreBoosterPlusMove = 19,
  PreBoosterHBomb = 20,
  PreBoosterSimpleBomb = 21,
  Max = 22,
};

// Coins and the boosters a player holds a count of (the shuffle is not one).
constexpr bool IsCountedItem(ServerItemIndex index) {
  switch (index) {
    case ServerItemIndex::Coin:
    case ServerItemIndex::BoosterHammer:
    case ServerItemIndex::BoosterCandyPack:
    case ServerItemIndex::BoosterHBomb:
    case ServerItemIndex::BoosterVBomb:
    case ServerItemIndex::PreBoosterPlusMove:
    case ServerItemIndex::PreBoosterHBomb:
    case ServerItemIndex::PreBoosterSimpleBomb:
      return true;
    default:
      return false;
  }
}
