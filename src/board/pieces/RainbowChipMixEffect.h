#pragma once
// A colour bomb with a plain chip, or a colour bomb set off: every chip of
// one colour is thrown at and crushed, the farther the later. Nothing falls
// meanwhile.
#include "board/pieces/BombMixEffect.h"

class RainbowChipMixEffect : public BombMixEffect {
 public:
  void StartMixEffect() override;
  void StartMixEffectWithoutRainbowEffect();

 private:
  engine::Routine Run(bool useEffect);
};
