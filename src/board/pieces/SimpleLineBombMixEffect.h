#pragma once
// A line bomb with an area bomb: three lines at once, swept outwards from the
// mix one step per 0.05 s. The row form sweeps the rows above, through and
// below the mix; the column form the three columns.
#include "board/pieces/BombMixEffect.h"

class SimpleLineBombMixEffect : public BombMixEffect {
 public:
  void StartMixEffect() override;

 protected:
  virtual bool Vertical() const = 0;

 private:
  engine::Routine Run();
};
