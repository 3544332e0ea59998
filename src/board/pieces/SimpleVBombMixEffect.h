#pragma once
// A column bomb with an area bomb: the three columns through the mix.
#include "board/pieces/SimpleLineBombMixEffect.h"

class SimpleVBombMixEffect : public SimpleLineBombMixEffect {
 protected:
  bool Vertical() const override { return true; }
};
