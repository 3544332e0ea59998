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
