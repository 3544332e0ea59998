#pragma once
// Two colour bombs: after a long build-up, growing discs around the mix
// crush every cell of the board. The candy-pack booster plays the discs alone.
#include <functional>

#include "board/pieces/BombMixEffect.h"
#include "engine/ResetRegistry.h"

class BlockInterface;

class RainbowRainbowMixEffect : public BombMixEffect {
 public:
  // Told of a candy factory on a cell the candy pack crushed, so it spews at
  // once. The candy factory sets it; until then nothing spews.
  static inline std::function<void(BlockInterface*)> spewCandyFactory;
  inline static const engine::ClassStateReset classStateReset{"RainbowRainbowMixEffect",
                                                              [] { spewCandyFactory = nullptr; }};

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
