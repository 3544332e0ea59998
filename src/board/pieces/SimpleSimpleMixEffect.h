#pragma once
// Two area bombs: the 5 by 5 square around the mix, all in one frame.
#include "board/pieces/BombMixEffect.h"

class SimpleSimpleMixEffect : public BombMixEffect {
 public:
  void StartMixEffect() override;

 private:
  engine::Routine Run();
};
