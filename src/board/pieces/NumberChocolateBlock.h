#pragma once
// A closed number chocolate: it opens into a chip when its number comes up,
// the first at the level start, each next one when the chip before is destroyed.
#include <array>
#include <cstdint>
#include <string>

#include "board/pieces/BlockInterface.h"

namespace engine {
class SpriteRenderer;
}

class NumberChocolateBlock : public BlockInterface {
 public:
  int32_t colorID = 4;
  // Its place, from 1, in the opening order.
  int32_t inOrder = 0;
  engine::SpriteRenderer* spriteRenderer = nullptr;
  // Closed pictures showing numbers 1 to 9.
  std::array<std::string, 9> deactiveBlockSprites{};

  bool EnableBoosterHammer() const override { return false; }
  bool EnableBoosterCandyCrane() const override { return false; }
  bool EnableBoosterCandyPack() const override { return true; }
  // Reached by a crush next door, without effect.
  bool CanBeCrushedByNearSlot() const override { return true; }
  void Initialize() override { HoldCell(); }
  void Initialize(int id, int order);
  void Start() override;
  void BlockCrush(int, int) override {}
  // Opens into its chip when `order` is its number.
  void ActiveNumberChocolate(int order);
};
