#pragma once
// A colour bomb with an area or line bomb: every plain chip of one colour
// becomes such a bomb, and then they all go off one after another, together
// with the bombs of that kind already on the board.
#include "level/Powerup.h"
#include "board/pieces/BombMixEffect.h"

class RainbowBombMixEffect : public BombMixEffect {
 public:
  // Given by the template: SimpleBomb, ColorHBomb or ColorVBomb (a line bomb
  // is drawn afresh, row or column, for each chip); CandyChip is handled too.
  Powerup targetBomb = Powerup::SimpleBomb;

  void StartMixEffect() override;

 private:
  engine::Routine Run();
  bool IsLineBomb() const { return targetBomb == Powerup::ColorHBomb || targetBomb == Powerup::ColorVBomb; }
  bool IsOfTargetKind(const Chip& chip) const;
};
