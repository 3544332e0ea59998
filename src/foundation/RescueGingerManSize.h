#pragma once
// Footprint of a rescue figure, width x height in cells. Looked up by the
// name "Size{w}x{h}", so the names matter as much as the values.

enum class RescueGingerManSize : int {
  Null = 0,
  Size1x2 = 1,
  Size2x1 = 2,
  Size2x4 = 3,
  Size4x2 = 4,
  Size3x6 = 5,
  Size6x3 = 6,
  Size4x8 = 7,
  Size8x4 = 8,
};
