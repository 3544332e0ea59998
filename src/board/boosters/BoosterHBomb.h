#pragma once
// Puts a line bomb of the removed chip's colour on a cell and sets it off.
#include "board/boosters/Booster.h"

class BoosterHBomb : public Booster {
 public:
  void ForceStart() override {
    boosterType = BoosterType::HBomb;
    Booster::ForceStart();
  }

 protected:
  engine::Routine Apply(Slot* cell) override { return ApplyLineBomb(cell, false); }
};
