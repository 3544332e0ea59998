#pragma once
// A fizzy drink of one colour with 1 to 3 levels: only crushes of its own
// colour wear it down; its last level counts a CarbonatedDrink goal.
#include <array>
#include <cstdint>
#include <string>

#include "board/pieces/BlockInterface.h"

namespace engine {
class SpriteRenderer;
}

class SpriteDrink : public BlockInterface {
 public:
  int32_t DrinkID = 1;
  int32_t Level = 3;
  engine::SpriteRenderer* spriteRenderer = nullptr;
  // Picture of levels 1, 2, 3.
  std::array<std::string, 3> levelSprites{};
  int32_t eventCountBorn = 0;

  bool EnableBoosterHammer() const override { return true; }
  bool EnableBoosterCandyCrane() const override { return false; }
  bool EnableBoosterCandyPack() const override { return true; }
  bool CanBeCrushedByNearSlot() const override { return true; }
  void Initialize() override;
  // `level` 0..2 is the level below the drink's top one.
  void Initialize(int id, int level);
  void Start() override;
  void BlockCrush(int fromCrushId, int subId) override;
  // One hit whatever the colour.
  void CrushByForce() { CrushSpriteDrink(); }
  void CrushSpriteDrink();

 private:
  void ShowLevel();
};
