#pragma once
// Crushes one cell half a second after the tap.
#include "board/boosters/Booster.h"

class BoosterMagicHammer : public Booster {
 public:
  static constexpr double kCrushDelay = 0.5;
  static constexpr double kEffectLinger = 0.8;
  static constexpr const char* kEffectName = "Eff_item_hammer";
  // True from arming until the struck cell and its obstacle have answered.
  static inline bool isMagicHammerUsing = false;

  // The effect over the cell, while a use shows it.
  engine::GameObject* hammerEffect = nullptr;

  void ForceStart() override;
  void CancelBooster() override;
  // The back key leaves the hammer armed.
  void Update() override {}
  bool CheckCanCrush(Slot* cell) const override;
  // A use cut short with its button (the level left) leaves no hammer in use.
  void OnDisable() override {
    if (onSelect) isMagicHammerUsing = false;
  }

 protected:
  engine::Routine Apply(Slot* cell) override;
  void SetWaiting(bool on) override { isMagicHammerUsing = on; }
};
