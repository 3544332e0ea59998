#pragma once
// Two colour bombs: after a long build-up, growing discs around the mix
// crush every cell of the board. The candy-pack booster plays the discs alone.
#include "board/pieces/BombMixEffect.h"

class RainbowRainbowMixEffect : public BombMixEffect {
 public:
  void StartMixEffect() override;
  // The discs without the build-up, sound or make effect.
  void StartMixEffectRoundCrush();
  // The candy pack's discs, with a camera shake; start it as a routine of
  // the mix object the booster places.
  engine::Routine BoosterKingCandyEffect();

 private:
  engine::Routine Run(bool buildUp);
  // Discs r = 1 .. 17 around the mix, each crushing the cells it adds, a
  // 0.1 s wait after each disc that crushed anything.
  engine::Routine Discs(bool forceDrinks, bool workBlocks);
  void ProcessWorkingBlock(Slot* cell);
};
