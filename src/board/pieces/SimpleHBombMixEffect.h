#pragma once
// A row bomb with an area bomb: the three rows through the mix.
#include "board/pieces/SimpleLineBombMixEffect.h"

class SimpleHBombMixEffect : public SimpleLineBombMixEffect {
 protected:
  bool Vertical() const override { return false; }
};
