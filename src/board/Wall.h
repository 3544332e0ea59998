#pragma once
// A wall between two cells: horizontal (between (x, y) and the cell above)
// or vertical (between (x, y) and the cell to its right). Setting it up cuts
// the straight link and the diagonal links that cross it.
#include <cstdint>

#include "engine/Component.h"

class Wall : public engine::Component {
 public:
  bool h = false;
  int32_t x = 4;
  int32_t y = 3;

  // Destroys the piece when either cell is missing.
  void Initialize();
};
