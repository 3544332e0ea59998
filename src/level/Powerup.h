#pragma once
// Special piece that a level places on a cell (the sub-board's power-up grid).

enum class Powerup : int {
  None = 0,
  SimpleBomb = 1,
  CrossBomb = 2,
  RainbowBomb = 3,
  ColorHBomb = 4,
  ColorVBomb = 5,
  ColorDiagonalRBomb = 6,
  ColorDiagonalLBomb = 7,
  ColorRandomLineBomb = 8,
  Plus5Move = 9,
  CandyChip = 10,
  BringDownObject = 11,
  Chameleon = 12,
  OreoCracker = 13,
};
