#pragma once
// The rock-candy overlay of a cell: layers that crushes break one by one;
// breaking the last counts a RockCandy goal once.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {
class SpriteRenderer;
}

class RockCandy : public engine::Component {
 public:
  // Seconds a layer takes to grow or to break.
  float effSpeed = 0.5f;
  // Shows the layer that comes or goes over the main picture.
  engine::SpriteRenderer* effSr = nullptr;
  // Picture per level; their number caps the level.
  std::vector<std::string> sprites;
  engine::SpriteRenderer* mainRenderer = nullptr;

  void Awake() override;
  // The road's fill stops at rock candy: it is told when one goes.
  ~RockCandy() override;
  int32_t Level() const { return level_; }
  // The new level holds at once; the pictures follow it over effSpeed.
  void SetLevel(int32_t value);
  // One layer off; true when that left none (and the goal counted).
  bool Crush();
  // Gone without counting.
  void Remove();
  void Fill() { SetLevel(level_ + 1); }

 private:
  int32_t Capped(int32_t value) const;
  void Show(engine::SpriteRenderer* renderer, int32_t level) const;
  // Puts the pictures back at rest before another change starts.
  void Settle();
  engine::Routine Grow(int32_t from);
  engine::Routine Shrink(int32_t from);
  int32_t level_ = 0;
};
