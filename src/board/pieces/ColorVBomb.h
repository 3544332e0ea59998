#pragma once
// The column bomb a horizontal four makes: it clears its whole column.
#include "board/pieces/LineBomb.h"

class ColorVBomb : public LineBomb {
 public:
  void Awake() override;

 protected:
  bool Vertical() const override { return true; }
};
