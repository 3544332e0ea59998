#pragma once
// The row bomb a vertical four makes: it clears its whole row.
#include "board/pieces/LineBomb.h"

class ColorHBomb : public LineBomb {
 public:
  void Awake() override;

 protected:
  bool Vertical() const override { return false; }
};
