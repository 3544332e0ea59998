#pragma once
// A refill source: each frame an empty source cell makes a chip one pitch
// outside the board, from its scripted list first, then at random, or from
// its weighted roulette; bring-down entries keep the goal chips coming.
#include "engine/Component.h"
#include "engine/Math.h"

class Chip;
class Slot;
class SlotForChip;

class SlotGenerator : public engine::Component {
 public:
  // Sources refill after every chip has moved in the frame (in key order
  // among themselves), so a new chip is lined up behind where the chip ahead
  // really is and the refill column falls as a closed train.
  static constexpr int kUpdateOrderBase = 1000;

  int32_t generatorDropIndex = 0;
  Slot* slot = nullptr;
  SlotForChip* slotForChip = nullptr;
  engine::Vec3 vCreateOffset{};

  void Awake() override;
  void Update() override { Generate(); }
  // One refill attempt.
  void Generate();

 private:
  Chip* FromScriptedList(int x, int y, engine::Vec3 at);
  Chip* FromRoulette(int x, int y, engine::Vec3 at);
  Chip* Made(Chip* chip, engine::Vec3 at);
};
