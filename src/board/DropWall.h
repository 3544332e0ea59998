#pragma once
// A drop-wall piece: walls the two straight sides between its cells, as a
// wall does without the diagonal links. The build marks drop walls on the
// cells directly, so nothing sets these pieces up.
#include <cstdint>

#include "engine/Component.h"

class DropWall : public engine::Component {
 public:
  bool h = false;
  int32_t x = 4;
  int32_t y = 3;

  void Initialize();
};
