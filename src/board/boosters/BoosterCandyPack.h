#pragma once
// Drops a candy pack on a cell: the cell takes a hit, then growing discs
// crush the board around it.
#include "board/boosters/Booster.h"

class BoosterCandyPack : public Booster {
 public:
  static constexpr double kShakeDelay = 0.16;
  static constexpr double kFallTime = 2.14;
  static constexpr double kEffectLinger = 1.0;

  engine::GameObject* candyPackEffect = nullptr;

  void ForceStart() override {
    boosterType = BoosterType::CandyPack;
    Booster::ForceStart();
  }

 protected:
  engine::Routine Apply(Slot* cell) override;
};
