#pragma once
// The rock-candy overlay of a cell: layers that crushes break one by one;
// breaking the last counts a RockCandy goal.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {
class SpriteRenderer;
}

class RockCandy : public engine::Component {
 public:
  float effSpeed = 0.5f;
  engine::SpriteRenderer* effSr = nullptr;
  // Picture per level; their number caps the level.
  std::vector<std::string> sprites;
  engine::SpriteRenderer* mainRenderer = nullptr;

  void Awake() override;
  int32_t Level() const { return level_; }
  // The new level holds at once; the picture follows it.
  void SetLevel(int32_t value);
  // One layer off; true when that left none (and the goal counted).
  bool Crush();
  // Gone without counting.
  void Remove();
  void Fill() { SetLevel(level_ + 1); }

 private:
  int32_t level_ = 0;
};
