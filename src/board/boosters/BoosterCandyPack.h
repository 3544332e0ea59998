#pragma once
// Drops a candy pack on a cell: the cell takes a hit, then growing discs
// crush the board around it.
#include "board/boosters/Booster.h"

class BoosterCandyPack : public Booster {
 public:
  static constexpr double kShakeDelay = 0.16;
  static constexpr double kFallTime = 2.14;
  static constexpr double kEffectLinger = 1.0;
  static constexpr float kEffectRise = 107;
  static constexpr double kShakeTime = 0.3;
  static constexpr float kShakeStrength = 3;
  static constexpr int kShakes = 10;
  static constexpr const char* kEffectName = "Eff_item_candypack_bomb";

  // The falling pack over the cell, while a use shows it.
  engine::GameObject* candyPackEffect = nullptr;

  void ForceStart() override;

 protected:
  engine::Routine Apply(Slot* cell) override;

 private:
  // Removes the effect a second after the explosion.
  void DropEffect();
};
