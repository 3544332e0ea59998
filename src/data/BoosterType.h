#pragma once
// The boosters and pre-level boosters. 0..7 also index the player's eight
// stocks, so Max is their number; Move5 and Move1 are analytics labels only.

enum class BoosterType : int {
  Hammer = 0,
  CandyPack = 1,
  Shuffle = 2,
  HBomb = 3,
  VBomb = 4,
  PrePlusMove = 5,
  PreHBomb = 6,
  PreSimpleBomb = 7,
  Max = 8,
  Move5 = 9,
  Move1 = 10,
  NONE = 11,
};
