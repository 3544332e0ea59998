#pragma once
// The chip a number chocolate releases: when it is destroyed the next number
// opens.
#include <array>
#include <string>

#include "board/pieces/Chip.h"

namespace engine {
class SpriteRenderer;
}

class NumberChocolateChip : public Chip {
 public:
  int colorID = 4;
  // Its number, from 1.
  int inOrder = 0;
  engine::SpriteRenderer* spriteRenderer = nullptr;
  // Six blocks of nine, one per colour in colour order, numbers 1 to 9.
  std::array<std::string, 54> activeBlockSprites{};

  void Awake() override;
  void Initialize(int newId, int newInOrder);
  engine::Routine DestroyChipFunction() override;
};
